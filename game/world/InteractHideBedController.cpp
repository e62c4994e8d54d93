/*
 * Drives only the player's bed flag, and does nothing when the player is gone.
 */
#include "game/world/InteractHideBedController.h"

#include "game/player/PlayerController.h"

namespace nw::game {

void InteractHideBedController::AnimationContext(Ref<PlayerController> player, bool condition) {
    if (PlayerController* p = player.Get()) p->SetAnimatorBedHide(condition);
}

}  // namespace nw::game
