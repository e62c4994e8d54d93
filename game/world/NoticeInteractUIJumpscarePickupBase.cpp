/*
 * Adds one step to putting a paper down: the first drop that finds a player attaches a look-behind
 * trigger to that player's object. The ordinary drop handling then follows.
 */
#include "game/world/NoticeInteractUIJumpscarePickupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"

namespace nw::game {

// Without a run's player there is nobody to scare yet: the next drop tries again.
void NoticeInteractUIJumpscarePickupBase::InitializeDropedPhase() {
    if (!isSpawned) {
        const DataManager* data = DataManager::Instance();
        PlayerController* player = data ? data->playerController.Get() : nullptr;
        if (player) {
            // Set only after a player is found, so an armed paper never adds a second trigger on
            // later drops.
            isSpawned = true;
            auto& trigger = player->gameObject().AddComponent<LookAtBackTrigger>();
            trigger.tolerance = kLookBehindTolerance;
            trigger.triggerObject = spawnObject;
        } else {
            Log::Warning(DebugName() + ": no run's player to arm the scare behind");
        }
    }
    // Runs whether or not the scare was armed, because the base call is what makes the paper's
    // object active again.
    NoticeInteractUIPickupBase::InitializeDropedPhase();
}

}  // namespace nw::game
