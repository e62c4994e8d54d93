#pragma once
// A door with a lock. A locked door's use first tries to unlock it (UseKey: a key, the story step...);
// an unlocking use leaves it closed, the next use opens it. A use that stays locked says why
// (LockMessage) and rattles the door ("Is Locked").
//
// Kinds: locked for good (InteractLockableDoorPermanentlyController), opened by a key
// (InteractLockableDoorUsingKeyController, and its kind that sets off a scare), and locked or unlocked
// by a trigger volume (InteractLockableDoorUsingTriggerBoxController).
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/ILockDoorable.h"
#include "game/world/InteractDoorBase.h"
#include "game/world/triggers/ITriggerBoxLockableDoor.h"

namespace nw::game {

class InteractLockableDoorBase : public InteractDoorBase, public ILockDoorable {
public:
    // Configured.
    bool isLocked = true;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    // A locked door rattles; an unlocked one toggles.
    void Interact(float timeToInteract) override;
    bool IsDoorOpenable() override { return !isLocked && isClosed; }
    bool IsDoorCloseable() override { return !isClosed; }

    bool UseKey(Ref<PlayerController> playerController) override = 0;
    virtual void LockMessage() = 0;
    // UseKey; when it answers yes the door is unlocked (still closed) with the unlocking sound.
    bool TryOpenLock(Ref<PlayerController> playerController) override;

protected:
    void Rattle();

    int isLockedHash_ = 0;
};

class InteractLockableDoorPermanentlyController : public InteractLockableDoorBase {
public:
    bool UseKey(Ref<PlayerController>) override { return false; }
    void LockMessage() override;
};

class InteractLockableDoorUsingKeyController : public InteractLockableDoorBase {
public:
    ItemType keyType = ItemType::CommonKey;

    // Uses up one key of a stack.
    bool UseKey(Ref<PlayerController> playerController) override;
    void LockMessage() override;
};

// The key also wakes a scare: `triggerBox` is inactive until the key unlocks the door.
class InteractLockableDoorUsingKeyAnimatorJumpscareController
    : public InteractLockableDoorUsingKeyController {
public:
    Ref<GameObject> triggerBox;

    void Start() override;
    bool UseKey(Ref<PlayerController> playerController) override;
};

// Only LockDoor changes its lock: a trigger volume slams it shut behind the player.
class InteractLockableDoorUsingTriggerBoxController : public InteractLockableDoorBase,
                                                      public ITriggerBoxLockableDoor {
public:
    bool UseKey(Ref<PlayerController>) override { return false; }
    void LockMessage() override {}
    // True locks it, slamming it shut with the slam sound when it stood open; false unlocks it.
    void LockDoor(bool condition) override;
};

}  // namespace nw::game
