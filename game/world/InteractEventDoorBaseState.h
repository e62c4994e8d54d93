#pragma once
// What an event door does on the use that runs its event: nothing (the disable state), switch the story
// at the key-card door, or start the cadaver's introduction at the mortuary door. Plain objects owned by
// their door.
#include "engine/core/Ref.h"

namespace nw::game {

class InteractDoorBase;

class InteractEventDoorBaseState {
public:
    virtual ~InteractEventDoorBaseState() = default;
    virtual void InteractEvent(Ref<InteractDoorBase> interactDoor) = 0;
};

class InteractEventDoorDisableState : public InteractEventDoorBaseState {
public:
    void InteractEvent(Ref<InteractDoorBase>) override {}
};

class InteractEventTriggerFindKeyCardFlagState : public InteractEventDoorBaseState {
public:
    void InteractEvent(Ref<InteractDoorBase> interactDoor) override;
};

class InteractEventTriggerIntroductionKadaverState : public InteractEventDoorBaseState {
public:
    void InteractEvent(Ref<InteractDoorBase> interactDoor) override;
};

}  // namespace nw::game
