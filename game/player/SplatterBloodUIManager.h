#pragma once
// A hit's blood on the screen (per-scene manager): AddSplatter shows a Normal overlay (BloodUIManager)
// and one splatter, a copy of a random template moved from its place by up to 400 units each way,
// fading in, held and fading out like the overlay.
//
//   if (auto* splatter = SplatterBloodUIManager::Instance()) splatter->AddSplatter();
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"

namespace nw::game {

class SplatterBloodUIManager : public Singleton<SplatterBloodUIManager> {
public:
    // The whole-number offset, in canvas units, is drawn from -kSplatterScatter up to kSplatterScatter - 1.
    static constexpr int kSplatterScatter = 400;

    // Configured: canvas group templates of splatters.
    std::vector<TemplateRef> bloodDatas;
    // Configured: the parent of shown splatters.
    Ref<ui::RectTransform> splatterUIcanvas;

    void AddSplatter();
};

}  // namespace nw::game
