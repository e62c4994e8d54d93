/*
 * Translates state changes into calls on the movement controller, doing nothing once that owner is
 * gone. The disable flag raised on entering the disabled or injured state is lowered by entering
 * the enabled one, not by an exit step.
 */
#include "game/player/states/MovementBaseState.h"

#include "game/player/MovementController.h"

namespace nw::game {

void MovementEnableState::InitializeState() {
    if (MovementController* owner = movementController.Get()) owner->SetBoolDisable(false);
}

void MovementEnableState::UpdateState() {
    if (MovementController* owner = movementController.Get()) owner->UpdateEnableState();
}

void MovementDisableState::InitializeState() {
    MovementController* owner = movementController.Get();
    if (!owner) return;
    // Speed and view are reset here so that neither keeps its value from the state before.
    owner->modifierSpeed = 0;
    owner->SetBoolDisable(true);
    owner->SetFieldOfView(owner->defaultFOV);
}

void MovementDisableState::UpdateState() {
    if (MovementController* owner = movementController.Get()) owner->UpdateDisableState();
}

void MovementInjuredState::InitializeState() {
    MovementController* owner = movementController.Get();
    if (!owner) return;
    owner->modifierSpeed = 0;
    owner->SetBoolDisable(true);
    owner->SetFieldOfView(owner->defaultFOV);
    owner->SetBoolInjured(true);
}

void MovementInjuredState::UpdateState() {
    if (MovementController* owner = movementController.Get()) owner->UpdateInjuredState();
}

void MovementInjuredState::SwitchingState() {
    // Only the injured flag is undone; the next state's entry sets the rest.
    if (MovementController* owner = movementController.Get()) owner->SetBoolInjured(false);
}

}  // namespace nw::game
