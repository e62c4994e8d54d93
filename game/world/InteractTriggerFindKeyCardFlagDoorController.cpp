/*
 * Ties a locked door to a story step. Interact checks the required items, then the lock, and then
 * passes the use to the current event state. The armed state calls back into
 * TriggerFindKeyCardFlagState, which disarms the door and switches the step.
 */
#include "game/world/InteractTriggerFindKeyCardFlagDoorController.h"

#include "game/player/PlayerController.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractEventTriggerFindKeyCardFlagState::InteractEvent(Ref<InteractDoorBase> interactDoor) {
    if (auto* door = dynamic_cast<InteractTriggerFindKeyCardFlagDoorController*>(interactDoor.Get()))
        door->TriggerFindKeyCardFlagState();
}

void InteractTriggerFindKeyCardFlagDoorController::Awake() {
    InteractTriggerEventLockableTriggerFlagDoorBase::Awake();
    // Armed before the common start, which disarms it when the door starts unlocked.
    SwitchState(spawnEnemyState);
}

void InteractTriggerFindKeyCardFlagDoorController::Interact(Ref<PlayerController> playerController) {
    if (isLocked) {
        const DataManager* data = DataManager::Instance();
        // Without a DataManager this check is skipped and the lock alone decides.
        if (data && !data->CheckExistedRequireItemsInMemoFlag(playerController.Get(), kRequiredItemsFlag)) {
            if (MessageManager* messages = MessageManager::Instance())
                messages->PopRemainingItemsMessage(playerController, kRequiredItemsFlag);
            return;
        }
        if (TryOpenLock(playerController)) return;
    }
    currentInteractEvent->InteractEvent(this);
    // Picks the overload that takes a time, so this does not call itself again.
    Interact(defaultCooldownTimeToInteract());
}

bool InteractTriggerFindKeyCardFlagDoorController::UseKey(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    return player && player->UseItemWhenAvailable(ItemType::CommonKey);
}

void InteractTriggerFindKeyCardFlagDoorController::TriggerFindKeyCardFlagState() {
    // Disarmed before the flag is switched, so anything that reacts to the switch already finds
    // the event disabled.
    SetDisableState();
    if (DataManager* data = DataManager::Instance()) data->SwitchFlag(selectedMemoFlag, false);
}

}  // namespace nw::game
