/*
 * Routes each state's steps to the matching PlayerController method through one shared helper. The
 * disabled, injured and dead states act on entry alone, so only their entry is defined here.
 */
#include "game/player/states/PlayerBaseState.h"

#include "game/player/PlayerController.h"

namespace nw::game {
namespace {

// Taking the step as a member pointer keeps the owner check in one place: when the Ref no longer
// yields a controller, the step is skipped.
void Forward(const Ref<PlayerController>& owner, void (PlayerController::*step)()) {
    if (PlayerController* controller = owner.Get()) (controller->*step)();
}

}  // namespace

void ControlState::InitializeState() { Forward(playerController, &PlayerController::InitializeControlState); }
void ControlState::UpdateState() { Forward(playerController, &PlayerController::UpdateControlState); }
void ControlState::SwitchingState() { Forward(playerController, &PlayerController::SwitchingControlState); }

void DisableState::InitializeState() { Forward(playerController, &PlayerController::InitializeDisableState); }

void InjuredState::InitializeState() { Forward(playerController, &PlayerController::InitializeInjuredState); }

void PickupState::InitializeState() { Forward(playerController, &PlayerController::InitializePickupState); }
// Carrying has no update method of its own name; its per-frame work is moving the held object.
void PickupState::UpdateState() { Forward(playerController, &PlayerController::MovePickedObject); }
void PickupState::SwitchingState() { Forward(playerController, &PlayerController::SwitchingPickupState); }

void InspectState::InitializeState() { Forward(playerController, &PlayerController::InitializeInspectState); }
void InspectState::UpdateState() { Forward(playerController, &PlayerController::UpdateInspectState); }
void InspectState::SwitchingState() { Forward(playerController, &PlayerController::SwitchingInspectState); }

void DeadState::InitializeState() { Forward(playerController, &PlayerController::InitializeDeadState); }

}  // namespace nw::game
