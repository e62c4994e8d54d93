#pragma once
// The gallery app: a thumbnail per character met so far (IntentGalleryController) and the screen of
// one picture with its file information (IntentGalleryOpenImageController).
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterWikiData.h"
#include "game/phone/IntentBase.h"

namespace nw::game {

class IntentGalleryController : public IntentWithHandphoneControllerBase {
public:
    // A button whose child "Image" shows the picture.
    TemplateRef thumbnailTemplate;
    Ref<Transform> thumbnailParent;
    // The characters unlocked when the screen was built, in unlock order.
    std::vector<CharacterWikiData> characterWikiDatas;

    void Awake() override;
    void Start() override;
};

class IntentGalleryOpenImageController : public nw::Component {
public:
    Ref<ui::Image> image;
    Ref<ui::Text> fileNameText;
    Ref<ui::Text> fileNameInfoText;
    Ref<ui::Text> dateInfoText;
    Ref<ui::Text> informationText;

    void StartOpenImage(CharacterWikiEnum characterWikiEnum);
};

}  // namespace nw::game
