#pragma once
// The picture a carried paper shows on the player's screen, shared by the UI pick-ups.
#include "engine/core/Ref.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Sprite.h"

namespace nw::game {
class PlayerController;
}

namespace nw::game::detail {

// Enables the player's pickupUIImage showing `sprite`, or the generated picture when it has none.
void ShowOnPickupUIImage(Ref<PlayerController> playerController, const ui::Sprite& sprite,
                         GeneratedTexture generated);

}  // namespace nw::game::detail
