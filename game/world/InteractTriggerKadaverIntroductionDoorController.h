#pragma once
// The mortuary door. The mortuary key unlocks it and, on that same use, the cadaver's introduction
// plays: its cutscene starts, `destroyGameObjectOnInteract` goes and the door opens. Later uses toggle.
#include "game/world/InteractTriggerEventLockableDoorBase.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController;

class InteractTriggerKadaverIntroductionDoorController
    : public InteractTriggerEventLockableTriggerFlagDoorBase {
public:
    // Configured.
    Ref<IncludePlayerPlayableDirectorController> includePlayerPlayableDirectorController;
    Ref<GameObject> destroyGameObjectOnInteract;

    void Interact(Ref<PlayerController> playerController) override;
    using InteractTriggerEventLockableTriggerFlagDoorBase::Interact;
    bool UseKey(Ref<PlayerController> playerController) override;
    void LockMessage() override {}
    // Unlocking arms the introduction.
    bool TryOpenLock(Ref<PlayerController> playerController) override;

    void TriggerKadaverIntroductionState();

private:
    InteractEventTriggerIntroductionKadaverState interactEventTriggerIntroductionKadaverState;
};

}  // namespace nw::game
