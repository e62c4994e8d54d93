#include "game/world/NoticeInteractUIPickupBase.h"

#include "engine/core/GameObject.h"
#include "game/world/detail/PickupUIImage.h"

namespace nw::game {

void NoticeInteractUIPickupBase::DropToPickup(Ref<PlayerController> playerController) {
    detail::ShowOnPickupUIImage(playerController, spriteTexture, generatedSpriteTexture);
    NoticeInteractPickupBase::DropToPickup(playerController);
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
