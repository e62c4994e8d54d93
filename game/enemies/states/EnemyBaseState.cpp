/*
 * Passes each state's entry and per-frame step on to the machine, which holds the data and does
 * the work. The chase alone adds a decision of its own, testing the path before its step.
 */
#include "game/enemies/states/EnemyBaseState.h"

#include "game/enemies/base/EnemyStateMachine.h"

namespace nw::game {

void PatrolState::EnterState(EnemyStateMachine& machine) { machine.InitializePatrol(); }
void PatrolState::UpdateState(EnemyStateMachine& machine) { machine.UpdatePatrol(); }

void TargetDetectedState::EnterState(EnemyStateMachine& machine) { machine.InitializeTargetDetected(); }
// SwitchState returns here, so leaving the chase does not end this call; code added below the
// switch must cope with a machine whose current state is already patrol.
void TargetDetectedState::UpdateState(EnemyStateMachine& machine) {
    // The chase step still runs after the fall-back and may switch again in the same frame.
    if (machine.IsAgentPathPartial()) machine.SwitchState(machine.patrolState);
    machine.UpdateTargetDetected();
}

void AttackingTargetState::EnterState(EnemyStateMachine& machine) { machine.InitializeAttacking(); }
void AttackingTargetState::UpdateState(EnemyStateMachine& machine) { machine.UpdateAttacking(); }

void WaitingToPatrolState::EnterState(EnemyStateMachine& machine) {
    machine.InitializeWaitingToPatrolState();
}
void WaitingToPatrolState::UpdateState(EnemyStateMachine& machine) { machine.UpdateWaitingToPatrolState(); }

void DyingState::EnterState(EnemyStateMachine& machine) { machine.InitializeDying(); }
void DyingState::UpdateState(EnemyStateMachine& machine) { machine.UpdateDying(); }

}  // namespace nw::game
