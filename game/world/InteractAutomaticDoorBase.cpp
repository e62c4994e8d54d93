/*
 * Turns contact with a closed door's trigger volume into a request to the visitor, at most once
 * per timer run. Entering and staying share one path, so a visitor who waits inside is asked again
 * later.
 */
#include "game/world/InteractAutomaticDoorBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/shared/contracts/IAutomaticDoorInteractable.h"

namespace nw::game {

void InteractAutomaticDoorBase::OnContact(Collider& other) {
    // Contact with an open door leaves the timer untouched.
    if (!isClosed || !automaticTimeChecker.IsDurationEnd()) return;
    automaticTimeChecker.UpdateTime();
    if (auto* visitor = other.gameObject().GetComponent<IAutomaticDoorInteractable>())
        visitor->InteractDoor(this);
}

void InteractAutomaticDoorController::Interact(Ref<PlayerController>) {
    InteractDoor(defaultCooldownTimeToInteract());
}

void InteractAutomaticDoorController::Interact(float timeToInteract) { InteractDoor(timeToInteract); }

}  // namespace nw::game
