#pragma once
// A paper or picture prop: while carried it is shown only on the player's screen (pickupUIImage), its
// own object hidden; put down, it reappears where it was last carried.
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Sprite.h"
#include "game/world/InteractPickupBase.h"

namespace nw::game {

class InteractUIPickupBase : public InteractPickupBase {
public:
    // What the player's screen shows while it is carried; content names a generated picture instead
    // (its "spriteTexture" field), shown when no sprite is set.
    ui::Sprite spriteTexture;
    GeneratedTexture generatedSpriteTexture = GeneratedTexture::None;

    void DropToPickup(Ref<PlayerController> playerController) override;
    void InitializePickupPhase() override;
    void InitializeDropedPhase() override;
};

}  // namespace nw::game
