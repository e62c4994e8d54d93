#include "game/world/InteractUIPickupBase.h"

#include "engine/core/GameObject.h"
#include "game/world/detail/PickupUIImage.h"

namespace nw::game {

void InteractUIPickupBase::DropToPickup(Ref<PlayerController> playerController) {
    detail::ShowOnPickupUIImage(playerController, spriteTexture, generatedSpriteTexture);
    InteractPickupBase::DropToPickup(playerController);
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
