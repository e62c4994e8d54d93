/*
 * Passes one condition to both the locker's animator and the player; if either is missing, the
 * other still gets it.
 */
#include "game/world/InteractHideLockerController.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerController.h"

namespace nw::game {

void InteractHideLockerController::AnimationContext(Ref<PlayerController> player, bool condition) {
    if (Animator* own = animator.Get()) own->SetBool(hideHash, condition);
    if (PlayerController* p = player.Get()) p->SetAnimatorLockerHide(condition);
}

}  // namespace nw::game
