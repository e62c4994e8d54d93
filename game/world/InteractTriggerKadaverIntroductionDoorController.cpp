/*
 * Runs the mortuary door's unlocking and its introduction in one use. While isLocked, Interact
 * asks for the key; success installs the introduction event, which Interact fires at once, and the
 * event calls back into TriggerKadaverIntroductionState. Uses without the key, or after unlocking,
 * go to the base Interact with the default cooldown.
 */
#include "game/world/InteractTriggerKadaverIntroductionDoorController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"

namespace nw::game {

void InteractEventTriggerIntroductionKadaverState::InteractEvent(Ref<InteractDoorBase> interactDoor) {
    // A door of another kind fails the cast and is left alone.
    if (auto* door = dynamic_cast<InteractTriggerKadaverIntroductionDoorController*>(interactDoor.Get()))
        door->TriggerKadaverIntroductionState();
}

void InteractTriggerKadaverIntroductionDoorController::Interact(Ref<PlayerController> playerController) {
    // The short circuit matters: once isLocked is false, the key is not asked for again.
    if (!isLocked || !TryOpenLock(playerController)) {
        Interact(defaultCooldownTimeToInteract());
        return;
    }
    currentInteractEvent->InteractEvent(this);
}

bool InteractTriggerKadaverIntroductionDoorController::UseKey(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    return player && player->UseItemWhenAvailable(ItemType::MortuaryKey);
}

bool InteractTriggerKadaverIntroductionDoorController::TryOpenLock(Ref<PlayerController> playerController) {
    if (!UseKey(playerController)) return false;
    // Must be installed before returning true, because Interact fires currentInteractEvent
    // straight afterwards.
    SwitchState(interactEventTriggerIntroductionKadaverState);
    isLocked = false;
    PlayDoorClip(DoorClip::OpenedLock);
    return true;
}

void InteractTriggerKadaverIntroductionDoorController::TriggerKadaverIntroductionState() {
    if (IncludePlayerPlayableDirectorController* director = includePlayerPlayableDirectorController.Get()) {
        director->gameObject().SetActive(true);
        director->PlayDirector();
    }
    if (GameObject* leftover = destroyGameObjectOnInteract.Get()) Destroy(leftover);
    OpenDoor();
    SetDisableState();
}

}  // namespace nw::game
