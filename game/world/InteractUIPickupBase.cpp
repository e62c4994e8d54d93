#include "game/world/InteractUIPickupBase.h"

#include "engine/core/GameObject.h"
#include "game/world/detail/PickupUIImage.h"

namespace nw::game {

// Shown once carried: a player already carrying a paper puts it down first, which hides the picture.
void InteractUIPickupBase::DropToPickup(Ref<PlayerController> playerController) {
    InteractPickupBase::DropToPickup(playerController);
    if (pickupPhase == PickupPhase::Picked)
        detail::ShowOnPickupUIImage(playerController, spriteTexture, generatedSpriteTexture);
}

void InteractUIPickupBase::InitializePickupPhase() {
    InteractPickupBase::InitializePickupPhase();
    gameObject().SetActive(false);
}

void InteractUIPickupBase::InitializeDropedPhase() {
    InteractPickupBase::InitializeDropedPhase();
    gameObject().SetActive(true);
}

}  // namespace nw::game
