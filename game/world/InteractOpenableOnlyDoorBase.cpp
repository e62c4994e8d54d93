/*
 * Opens a door for good and lets its handles drop. InteractDoor opens the door, turns its trigger
 * off and starts DropHandles, which waits out the cooldown before it touches the handles. OpenDoor
 * is virtual, so the object-enabling kind joins in there, after hiding its objects in Start.
 */
#include "game/world/InteractOpenableOnlyDoorBase.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace nw::game {

namespace {

Vector3 RandomUnitVector() {
    // Rejection keeps the directions uniform and away from the degenerate centre.
    for (;;) {
        const Vector3 v(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f));
        const float length = glm::length(v);
        // The lower bound keeps the division away from zero. For example, (0.3, 0.4, 0) has length
        // 0.5 and gives (0.6, 0.8, 0), while (1, 1, 1), about 1.73 long, is drawn again.
        if (length > 1e-3f && length <= 1) return v / length;
    }
}

}  // namespace

void InteractOpenableOnlyDoorBase::InteractDoor(float timeToInteract) {
    // A call made before the running wait has ended changes nothing; an accepted one sets the
    // length of the next wait from timeToInteract.
    if (!interactTimeHelper.IsDurationEnd()) return;
    interactTimeHelper.UpdateTime();
    interactTimeHelper.duration = timeToInteract;
    OpenDoor();
    if (BoxCollider* trigger = doorTriggerCollider.Get()) trigger->SetEnabled(false);
    StartSequence(DropHandles());
}

Sequence InteractOpenableOnlyDoorBase::DropHandles() {
    co_await WaitSeconds(defaultCooldownTimeToInteract());
    for (const Ref<BoxCollider>& handle : handleColliders) {
        // Resolved only after the wait, because a handle may have been destroyed meanwhile.
        BoxCollider* collider = handle.Get();
        if (!collider) continue;
        GameObject& object = collider->gameObject();
        Rigidbody* body = object.GetComponent<Rigidbody>();
        if (!body) body = &object.AddComponent<Rigidbody>();
        body->SetMass(kHandleMass);
        // Adding (1, 1, 1) to a unit vector leaves each component between 0 and 2, so no handle is
        // pushed towards a negative axis.
        body->AddForce(RandomUnitVector() + Vector3(1, 1, 1));
        Destroy(&object, kHandleLifetime);
    }
}

void InteractOpenableOnlyDoorController::Interact(Ref<PlayerController>) {
    InteractDoor(defaultCooldownTimeToInteract());
}

void InteractOpenableOnlyDoorController::Interact(float timeToInteract) { InteractDoor(timeToInteract); }

void InteractOpenableOnlyEnableObjectController::Start() {
    InteractOpenableOnlyDoorController::Start();
    for (const Ref<GameObject>& object : gameObjects)
        if (GameObject* o = object.Get()) o->SetActive(false);
}

void InteractOpenableOnlyEnableObjectController::OpenDoor() {
    InteractOpenableOnlyDoorController::OpenDoor();
    for (const Ref<GameObject>& object : gameObjects) {
        GameObject* o = object.Get();
        if (!o) break;
        o->SetActive(true);
    }
}

}  // namespace nw::game
