#pragma once
// A story door with an event. At start it checks its lock against the story (LockedChecked): a door
// whose step was already reached starts unlocked, open and inert, so a reload past it finds it so.
//
// InteractTriggerEventLockableTriggerFlagDoorBase is locked until the story step selectedMemoFlag is
// active. InteractTriggerExploreVIPRoomsFlagDoorController is a plain lockable door whose every unlock
// attempt raises the enemy pressure (the condition LevelHighSpawner), key or not.
#include "game/shared/StoryEnums.h"
#include "game/world/InteractEventDoorBaseState.h"
#include "game/world/InteractLockableDoorBase.h"

namespace nw::game {

class InteractTriggerEventLockableDoorBase : public InteractLockableDoorBase {
public:
    void Start() override;
    virtual void LockedChecked() = 0;

    void SwitchState(InteractEventDoorBaseState& state) { currentInteractEvent = &state; }
    void SetDisableState() { SwitchState(disableState); }
    bool IsEventDisabled() const { return currentInteractEvent == &disableState; }

protected:
    // Points at one of the door's own states.
    InteractEventDoorBaseState* currentInteractEvent = &disableState;
    InteractEventDoorDisableState disableState;
};

class InteractTriggerEventLockableTriggerFlagDoorBase : public InteractTriggerEventLockableDoorBase {
public:
    MemoFlag selectedMemoFlag = MemoFlag::WakeUpAndOpenUGDDoor;

    // Locked while the step selectedMemoFlag is not active.
    void LockedChecked() override;
};

class InteractTriggerExploreVIPRoomsFlagDoorController
    : public InteractTriggerEventLockableTriggerFlagDoorBase {
public:
    bool UseKey(Ref<PlayerController> playerController) override;
    void LockMessage() override {}
};

}  // namespace nw::game
