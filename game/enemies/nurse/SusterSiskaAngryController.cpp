#include "game/enemies/nurse/SusterSiskaAngryController.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/core/GameplayManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

// Every enemy's first-frame steps except moving to a spawn point.
void SusterSiskaAngryController::Start() {
    if (const DataManager* data = DataManager::Instance()) {
        playerMask = data->playerMask;
        targetableRaycastOfEnemyMask = data->targetableRaycastOfEnemyMask;
        doorMask = data->doorMask;
    }
    if (const GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        hitSource = &audio->AddAudio3D(gameObject(), hitClip);
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetAcceleration(accelerationSpeed);
    FirstState();
}

void SusterSiskaAngryController::FirstState() { EnteringState(susterSiskaPrepareTargetLockedState); }

void SusterSiskaAngryController::IsKillingTarget() {
    PlayerController* player = target.Get();
    if (!player) return;
    player->StopStruggle(StrugglePlayerCallback());
    SwitchState(susterSiskaKillingTargetState);
}

}  // namespace nw::game
