#pragma once
// A door the story locks and unlocks. Its flag test passes for a story step when "memoFlagKeys holds
// the step" equals memoAsKey: with memoAsKey the listed steps unlock it, without it they lock it and
// every other step unlocks it. The gameplay manager collects these doors when a scene starts and every
// story switch hands each the new step through ResetDoor; a door locked by it closes first.
//
// Kinds: teleporting doors, which never swing but carry the player through a black transition to
// their target (InteractLockableDoorUsingFlagTeleportController), and those that also want a key
// (InteractLockableDoorUsingFlagAndKeyTeleportController).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/shared/StoryEnums.h"
#include "game/world/InteractLockableDoorBase.h"

namespace nw::game {

class InteractLockableDoorUsingFlagController : public InteractLockableDoorBase {
public:
    // Configured.
    std::vector<MemoFlag> memoFlagKeys;
    bool memoAsKey = true;

    // The flag test on the current story step; false before any step started.
    bool UseKey(Ref<PlayerController> playerController) override;
    void LockMessage() override {}

    // The story moved to `memoFlag`.
    virtual void ResetDoor(MemoFlag memoFlag);

    bool PassesFlag(MemoFlag memoFlag) const;

protected:
    // Whether ResetDoor unlocks the door for `memoFlag`.
    virtual bool PassesReset(MemoFlag memoFlag);
};

class InteractLockableDoorUsingFlagTeleportController : public InteractLockableDoorUsingFlagController {
public:
    Vector3 teleportPosition{0, 0, 0};
    Quaternion teleportRotation{1, 0, 0, 0};

    // Locked: an unlocking attempt, or a silent rattle. Unlocked: the teleport.
    void Interact(Ref<PlayerController> playerController) override;
    using InteractLockableDoorUsingFlagController::Interact;

private:
    Sequence TeleportPlayer(Ref<PlayerController> playerController);
};

class InteractLockableDoorUsingFlagAndKeyTeleportController
    : public InteractLockableDoorUsingFlagTeleportController {
public:
    ItemType keyType = ItemType::CommonKey;

    // The flag test, then the key (used up when it is a stack's).
    bool UseKey(Ref<PlayerController> playerController) override;

protected:
    // The flag test, then the run's player's key at that moment.
    bool PassesReset(MemoFlag memoFlag) override;
};

}  // namespace nw::game
