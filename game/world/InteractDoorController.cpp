/*
 * Both uses end in InteractDoor and differ only in where the cooldown comes from.
 */
#include "game/world/InteractDoorController.h"

namespace nw::game {

void InteractDoorController::Interact(Ref<PlayerController>) {
    InteractDoor(defaultCooldownTimeToInteract());
}

void InteractDoorController::Interact(float timeToInteract) { InteractDoor(timeToInteract); }

}  // namespace nw::game
