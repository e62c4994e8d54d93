/*
 * Connects the state machine to the nurse's own steps. Each entry stores her through the shared
 * base and then calls her matching initializer, and each update calls her matching step. The
 * states keep no timers or progress themselves; what they hold is the reference, and the decisions
 * come from her methods.
 */
#include "game/enemies/nurse/SusterSiskaBaseState.h"

#include "game/enemies/nurse/SusterSiskaController.h"

namespace nw::game {

// The cast yields null for a machine that is not a nurse; the derived states test for that and
// then do nothing.
void SusterSiskaBaseState::EnterState(EnemyStateMachine& machine) {
    susterState = dynamic_cast<SusterSiskaController*>(&machine);
}

void SusterSiskaPrepareTargetLockedState::EnterState(EnemyStateMachine& machine) {
    // The base entry has to run first, because the next line reads the reference it stores.
    SusterSiskaBaseState::EnterState(machine);
    if (SusterSiskaController* suster = susterState.Get()) suster->InitializePrepareTargetDetected();
}

void SusterSiskaPrepareTargetLockedState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    SusterSiskaController* suster = susterState.Get();
    // The scream's end is polled each frame, and the way out is the generic chase state, not one
    // of her own.
    if (suster && suster->IsPrepareTargetDetectedOver()) suster->SwitchState(suster->targetDetectedState);
}

void SusterSiskaPrepareToChokeState::EnterState(EnemyStateMachine& machine) {
    SusterSiskaBaseState::EnterState(machine);
    if (SusterSiskaController* suster = susterState.Get()) suster->InitializePrepareToChoke();
}

void SusterSiskaPrepareToChokeState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    SusterSiskaController* suster = susterState.Get();
    if (!suster) return;
    // Her path is tested on each update, so a lunge is given up as soon as the player can no
    // longer be fully reached.
    if (suster->IsAgentPathPartial()) suster->SwitchState(suster->patrolState);
    suster->UpdatePrepareToChoke();
}

void SusterSiskaChokeTargetState::EnterState(EnemyStateMachine& machine) {
    SusterSiskaBaseState::EnterState(machine);
    if (SusterSiskaController* suster = susterState.Get()) suster->InitializeChokeTarget();
}

// The order matters: the struggle may release the player and change state, the damage tick comes
// next, and the killing test last, so it already sees the health lost in this frame.
void SusterSiskaChokeTargetState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    SusterSiskaController* suster = susterState.Get();
    if (!suster) return;
    suster->UpdateStruggleFromChoke();
    // A player who has just broken free is neither hurt nor killed by the rest of this frame.
    if (suster->currentState() != this) return;
    suster->ChokeTarget();
    suster->IsKillingTarget();
}

void SusterSiskaKillingTargetState::EnterState(EnemyStateMachine& machine) {
    SusterSiskaBaseState::EnterState(machine);
    if (SusterSiskaController* suster = susterState.Get()) suster->InitializeKillingTarget();
}

void SusterSiskaKillingTargetState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    // When the kill is over is decided in her step; this state makes no switch itself.
    if (SusterSiskaController* suster = susterState.Get()) suster->UpdateKillingTarget();
}

void SusterSiskaReleaseTargetState::EnterState(EnemyStateMachine& machine) {
    SusterSiskaBaseState::EnterState(machine);
    if (SusterSiskaController* suster = susterState.Get()) suster->InitializeReleaseTarget();
}

void SusterSiskaReleaseTargetState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    // As with the kill, her step decides when the release ends and what follows.
    if (SusterSiskaController* suster = susterState.Get()) suster->UpdateReleaseTarget();
}

}  // namespace nw::game
