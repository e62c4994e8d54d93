#pragma once
// A door that opens for whatever walks into its trigger volume and asks to be let through
// (IAutomaticDoorInteractable: the player answers by using the door). Anything that enters restarts
// the door's own timer, so an enemy walking in keeps the door from reacting again until it has run out.
// Automatic doors do not close by themselves; the interact action closes them.
#include "engine/physics/ITriggerListener.h"
#include "game/world/InteractDoorBase.h"

namespace nw::game {

class InteractAutomaticDoorBase : public InteractDoorBase, public nw::ITriggerListener {
public:
    // Configured: its duration is set per door.
    TimeChecker automaticTimeChecker;

    bool IsDoorOpenable() override { return isClosed; }
    bool IsDoorCloseable() override { return !isClosed; }

    void OnTriggerEnter(Collider& other) override { OnContact(other); }
    void OnTriggerStay(Collider& other) override { OnContact(other); }

private:
    void OnContact(Collider& other);
};

class InteractAutomaticDoorController : public InteractAutomaticDoorBase {
public:
    void Interact(Ref<PlayerController> playerController) override;
    void Interact(float timeToInteract) override;
};

}  // namespace nw::game
