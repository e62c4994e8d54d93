/*
 * Ties a door's lock to the story step, both when it is used and when the story moves on. UseKey
 * tests the current step for a use, while ResetDoor tests the step it is given and may lock the
 * door again. The teleporting kinds keep that lock but replace the swing with a move of the
 * player, and the last kind asks for a key after the flag test.
 */
#include "game/world/InteractLockableDoorUsingFlagController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

bool InteractLockableDoorUsingFlagController::PassesFlag(MemoFlag memoFlag) const {
    const bool listed = std::find(memoFlagKeys.begin(), memoFlagKeys.end(), memoFlag) != memoFlagKeys.end();
    // With memoAsKey true a listed step gives true == true and passes. With it false a listed step
    // fails, and an unlisted one gives false == false and passes. An empty list therefore passes
    // every step or none, depending on memoAsKey.
    return listed == memoAsKey;
}

bool InteractLockableDoorUsingFlagController::UseKey(Ref<PlayerController>) {
    const DataManager* data = DataManager::Instance();
    const FlagData* current = data ? data->currentFlag() : nullptr;
    return current && PassesFlag(current->memoFlag);
}

bool InteractLockableDoorUsingFlagController::PassesReset(MemoFlag memoFlag) { return PassesFlag(memoFlag); }

void InteractLockableDoorUsingFlagController::ResetDoor(MemoFlag memoFlag) {
    if (PassesReset(memoFlag)) {
        isLocked = false;
        return;
    }
    // An open door is shut as well as locked, so the lock never leaves it standing open.
    if (!isClosed) CloseDoor();
    isLocked = true;
}

void InteractLockableDoorUsingFlagTeleportController::Interact(Ref<PlayerController> playerController) {
    if (isLocked) {
        // The unlocking use ends here too, so the teleport needs a further use.
        if (!TryOpenLock(playerController)) Rattle();
        return;
    }
    if (!playerController) {
        Log::Warning(DebugName() + ": used by no player");
        return;
    }
    StartSequence(TeleportPlayer(playerController));
}

Sequence InteractLockableDoorUsingFlagTeleportController::TeleportPlayer(
    Ref<PlayerController> playerController) {
    // Control is taken before the first wait, so the player cannot walk on while the transition is
    // being set up.
    if (PlayerController* player = playerController.Get()) player->DisablePlayer();
    co_await EndOfFrame();
    TransitionManager* transition = TransitionManager::Instance();
    // Copied so that the callbacks do not depend on the door; they hold only the player and test
    // it when they run.
    const Vector3 position = teleportPosition;
    const Quaternion rotation = teleportRotation;
    auto place = [playerController, position, rotation] {
        if (PlayerController* player = playerController.Get())
            player->transform().SetPositionAndRotation(position, rotation);
    };
    auto release = [playerController] {
        if (PlayerController* player = playerController.Get()) player->EnablePlayer();
    };
    if (!transition) {
        // Without a cover the player is carried across at once rather than left disabled.
        place();
        release();
        co_return;
    }
    transition->SetTransition(TransitionType::Black, place, release);
}

bool InteractLockableDoorUsingFlagAndKeyTeleportController::UseKey(Ref<PlayerController> playerController) {
    // The flag test comes first, so no key is spent on a step that would not unlock the door.
    if (!InteractLockableDoorUsingFlagController::UseKey(playerController)) return false;
    PlayerController* player = playerController.Get();
    return player && player->UseItemWhenAvailable(keyType);
}

// A story step passes only if the player has the key at that moment, and passing takes it just as
// a use would. Without a player the door is locked.
bool InteractLockableDoorUsingFlagAndKeyTeleportController::PassesReset(MemoFlag memoFlag) {
    if (!PassesFlag(memoFlag)) return false;
    const DataManager* data = DataManager::Instance();
    PlayerController* player = data ? data->playerController.Get() : nullptr;
    return player && player->UseItemWhenAvailable(keyType);
}

}  // namespace nw::game
