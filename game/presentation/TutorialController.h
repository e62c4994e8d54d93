#pragma once
// The phone's picture guide, spawned over the game the first time the phone button is pressed. While
// it is up the game is paused and the pointer free; its controls page through the pictures (each with
// a caption in the current language) and close it, which lets the game run again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class TutorialController : public nw::Component {
public:
    // The pictures, one a page (at least one).
    std::vector<GeneratedTexture> tutorialImages;
    // The caption of each page; a page past the list's end has none.
    std::vector<StringId> tutorialTexts;
    int currentIndex = 0;
    Ref<ui::Image> indexImage;
    Ref<ui::Text> captionText;
    Ref<GameObject> nextObject;
    Ref<GameObject> prevObject;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NextGuide();
    void PrevGuide();
    void CloseGuide();

private:
    void ShowPage();
    int languageVersion_ = -1;
};

}  // namespace nw::game
