#pragma once
// The door out of the first room. It wants every item of the first story step (a notice lists what
// is missing) and then a common key; the first use after that switches the story to selectedMemoFlag,
// once, and opens it.
#include "game/world/InteractTriggerEventLockableDoorBase.h"

namespace nw::game {

class InteractTriggerFindKeyCardFlagDoorController : public InteractTriggerEventLockableTriggerFlagDoorBase {
public:
    static constexpr MemoFlag kRequiredItemsFlag = MemoFlag::WakeUpAndOpenUGDDoor;

    void Awake() override;
    void Interact(Ref<PlayerController> playerController) override;
    using InteractTriggerEventLockableTriggerFlagDoorBase::Interact;
    bool UseKey(Ref<PlayerController> playerController) override;
    void LockMessage() override {}

    // The event: the story moves on to selectedMemoFlag, and the event is spent.
    void TriggerFindKeyCardFlagState();

private:
    InteractEventTriggerFindKeyCardFlagState spawnEnemyState;
};

}  // namespace nw::game
