/*
 * Puts a lock in front of the plain door's toggle. A player's use goes through TryOpenLock, which
 * asks the kind's UseKey and clears isLocked on success; the timed use never tries a key. The
 * kinds supply UseKey and LockMessage, and the trigger-box kind changes the lock through LockDoor
 * instead.
 */
#include "game/world/InteractLockableDoorBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/presentation/MessageManager.h"

namespace nw::game {

void InteractLockableDoorBase::Awake() {
    InteractDoorBase::Awake();
    isLockedHash_ = Animator::StringToHash("Is Locked");
}

void InteractLockableDoorBase::Interact(Ref<PlayerController> playerController) {
    if (isLocked) {
        // Returning here is what keeps the door closed on the use that unlocks it.
        if (TryOpenLock(playerController)) return;
        LockMessage();
    }
    // After a failed attempt isLocked is still true, so this overload rattles the door; otherwise
    // it toggles it.
    Interact(defaultCooldownTimeToInteract());
}

void InteractLockableDoorBase::Interact(float timeToInteract) {
    if (isLocked)
        Rattle();
    else
        InteractDoor(timeToInteract);
}

bool InteractLockableDoorBase::TryOpenLock(Ref<PlayerController> playerController) {
    const bool opened = UseKey(playerController);
    if (opened) {
        isLocked = false;
        PlayDoorClip(DoorClip::OpenedLock);
    }
    return opened;
}

void InteractLockableDoorBase::Rattle() {
    if (Animator* animator = doorAnimator.Get()) animator->SetTrigger(isLockedHash_);
}

void InteractLockableDoorPermanentlyController::LockMessage() {
    if (MessageManager* messages = MessageManager::Instance())
        messages->PopMessage(MessageStringId::Message_Notice_DoorPermanentlyLocked);
}

bool InteractLockableDoorUsingKeyController::UseKey(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    // With no player the item call is skipped and the door stays locked.
    return player && player->UseItemWhenAvailable(keyType);
}

void InteractLockableDoorUsingKeyController::LockMessage() {
    if (MessageManager* messages = MessageManager::Instance()) messages->PopNeedItemMessage(keyType);
}

void InteractLockableDoorUsingKeyAnimatorJumpscareController::Start() {
    InteractLockableDoorUsingKeyController::Start();
    if (GameObject* box = triggerBox.Get()) box->SetActive(false);
}

bool InteractLockableDoorUsingKeyAnimatorJumpscareController::UseKey(Ref<PlayerController> playerController) {
    // The key is tried first, so a failed attempt leaves the trigger box inactive.
    if (!InteractLockableDoorUsingKeyController::UseKey(playerController)) return false;
    if (GameObject* box = triggerBox.Get()) box->SetActive(true);
    return true;
}

// Unlocking only clears the flag and leaves the door as it stands. Locking a door that is already
// closed makes no sound, because the slam belongs to the closing.
void InteractLockableDoorUsingTriggerBoxController::LockDoor(bool condition) {
    if (!condition) {
        isLocked = false;
        return;
    }
    isLocked = true;
    if (!isClosed) {
        PlayDoorClip(DoorClip::Slam);
        CloseDoor();
    }
}

}  // namespace nw::game
