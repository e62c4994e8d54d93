#include "game/world/detail/PickupUIImage.h"

#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"

namespace nw::game::detail {

void ShowOnPickupUIImage(Ref<PlayerController> playerController, const ui::Sprite& sprite,
                         GeneratedTexture generated) {
    const PlayerController* player = playerController.Get();
    ui::Image* image = player ? player->pickupUIImage.Get() : nullptr;
    if (!image) return;
    image->SetEnabled(true);
    // An empty sprite lets the interface fill in the generated picture.
    image->sprite = sprite;
    image->generatedTexture = generated;
}

}  // namespace nw::game::detail
