#pragma once
// A paper that shows a notice each time it is picked up and, while carried, is shown only on the
// player's screen (as InteractUIPickupBase).
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Sprite.h"
#include "game/world/NoticeInteractPickupBase.h"

namespace nw::game {

class NoticeInteractUIPickupBase : public NoticeInteractPickupBase {
public:
    // As InteractUIPickupBase's.
    ui::Sprite spriteTexture;
    GeneratedTexture generatedSpriteTexture = GeneratedTexture::None;

    void DropToPickup(Ref<PlayerController> playerController) override;
    void InitializePickupPhase() override;
    void InitializeDropedPhase() override;
};

}  // namespace nw::game
