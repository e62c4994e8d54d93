#include "game/world/NoticeInteractUIPickupBase.h"

#include "engine/core/GameObject.h"
#include "game/world/detail/PickupUIImage.h"

namespace nw::game {

// Shown once carried: a player already carrying a paper puts it down first, which hides the picture.
void NoticeInteractUIPickupBase::DropToPickup(Ref<PlayerController> playerController) {
    NoticeInteractPickupBase::DropToPickup(playerController);
    if (pickupPhase == PickupPhase::Picked)
        detail::ShowOnPickupUIImage(playerController, spriteTexture, generatedSpriteTexture);
}

void NoticeInteractUIPickupBase::InitializePickupPhase() {
    NoticeInteractPickupBase::InitializePickupPhase();
    gameObject().SetActive(false);
}

void NoticeInteractUIPickupBase::InitializeDropedPhase() {
    NoticeInteractPickupBase::InitializeDropedPhase();
    gameObject().SetActive(true);
}

}  // namespace nw::game
