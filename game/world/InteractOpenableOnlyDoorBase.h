#pragma once
// A door that opens once and for good: its trigger collider goes off (it can be neither aimed at nor
// used again) and, a moment later, its loose handles fall off and vanish.
#include <vector>

#include "engine/core/Sequence.h"
#include "game/world/InteractDoorBase.h"

namespace nw::game {

class InteractOpenableOnlyDoorBase : public InteractDoorBase {
public:
    static constexpr float kHandleMass = 5;
    static constexpr double kHandleLifetime = 2;

    // Configured: the box colliders of the loose handles.
    std::vector<Ref<BoxCollider>> handleColliders;

    void InteractDoor(float timeToInteract) override;
    using InteractDoorBase::InteractDoor;

private:
    Sequence DropHandles();
};

class InteractOpenableOnlyDoorController : public InteractOpenableOnlyDoorBase {
public:
    void Interact(Ref<PlayerController> playerController) override;
    void Interact(float timeToInteract) override;
    bool IsDoorOpenable() override { return isClosed; }
    bool IsDoorCloseable() override { return !isClosed; }
};

// Its opening also brings out what it hid: `gameObjects` are inactive from the start and activated, in
// order, when it opens (an empty entry ends the list).
class InteractOpenableOnlyEnableObjectController : public InteractOpenableOnlyDoorController {
public:
    std::vector<Ref<GameObject>> gameObjects;

    void Start() override;
    void OpenDoor() override;
};

}  // namespace nw::game
