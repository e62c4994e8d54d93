/*
 * Brings a story door into line with the story at start: after the common start, LockedChecked
 * decides isLocked, and the door is then disarmed and opened, or closed.
 */
#include "game/world/InteractTriggerEventLockableDoorBase.h"

#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractTriggerEventLockableDoorBase::Start() {
    InteractLockableDoorBase::Start();
    LockedChecked();
    if (!isLocked) {
        SetDisableState();
        OpenDoor();
    } else {
        CloseDoor();
    }
}

void InteractTriggerEventLockableTriggerFlagDoorBase::LockedChecked() {
    DataManager* data = DataManager::Instance();
    const FlagData* record = data ? data->GetFlagData(selectedMemoFlag) : nullptr;
    // Without a DataManager or a record for the step the door counts as locked; only an active
    // record unlocks it.
    isLocked = !(record && record->isActive);
}

bool InteractTriggerExploreVIPRoomsFlagDoorController::UseKey(Ref<PlayerController> playerController) {
    if (DataManager* data = DataManager::Instance())
        data->SetActiveConditionFlag(ConditionFlagType::LevelHighSpawner);
    PlayerController* player = playerController.Get();
    return player && player->UseItemWhenAvailable(ItemType::VIPHallwayKey);
}

}  // namespace nw::game
