#pragma once
// Something an automatic door opens for when it walks into the door's volume.
#include "engine/core/Ref.h"

namespace nw::game {

class InteractDoorBase;

class IAutomaticDoorInteractable {
public:
    virtual ~IAutomaticDoorInteractable() = default;

    virtual void InteractDoor(Ref<InteractDoorBase> interactDoor) = 0;
};

}  // namespace nw::game
