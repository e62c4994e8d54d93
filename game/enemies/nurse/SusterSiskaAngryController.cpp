/*
 * Replaces the nurse's start and her killing test, so that she opens with the scream state and
 * skips the wait for a lost struggle.
 */
#include "game/enemies/nurse/SusterSiskaAngryController.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/player/PlayerController.h"

namespace nw::game {

// Every enemy's first-frame steps except moving to a spawn point.
void SusterSiskaAngryController::Start() {
    TakeSceneReferences();
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetAcceleration(accelerationSpeed);
    FirstState();
}

void SusterSiskaAngryController::FirstState() { EnteringState(susterSiskaPrepareTargetLockedState); }

// Called at the end of the choke state's update, it asks nothing about health: a held target is
// enough to end the struggle and switch to the kill.
void SusterSiskaAngryController::IsKillingTarget() {
    PlayerController* player = target.Get();
    if (!player) return;
    player->StopStruggle(StrugglePlayerCallback());
    SwitchState(susterSiskaKillingTargetState);
}

}  // namespace nw::game
