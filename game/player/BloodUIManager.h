#pragma once
// Blood over the screen when the player is hurt or killed (per-scene manager): each AddBlood shows one
// overlay of the asked level, fading in over 0.4 s, held for 0.5 s and fading out over 1 s; overlays
// of several hits stack.
//
//   if (auto* blood = BloodUIManager::Instance()) blood->AddBlood(BloodType::Dying);
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"
#include "game/shared/PlayerEnums.h"

namespace nw::game {

// One overlay: a canvas group template and the level it shows.
struct BloodData {
    TemplateRef image;
    BloodType bloodType = BloodType::Normal;
};

class BloodUIManager : public Singleton<BloodUIManager> {
public:
    // Configured: the overlays; the first of a level is the one shown.
    std::vector<BloodData> bloodDatas;
    // Configured: the parent of shown overlays.
    Ref<ui::RectTransform> bloodUICanvas;

    // A level without an overlay shows nothing and says so in the log.
    void AddBlood(BloodType type);
};

}  // namespace nw::game
