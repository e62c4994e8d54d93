#pragma once
// A plain hinged door: every use toggles it, the player's with the default cooldown.
#include "game/world/InteractDoorBase.h"

namespace nw::game {

class InteractDoorController : public InteractDoorBase {
public:
    void Interact(Ref<PlayerController> playerController) override;
    void Interact(float timeToInteract) override;
    bool IsDoorOpenable() override { return isClosed; }
    bool IsDoorCloseable() override { return !isClosed; }
};

}  // namespace nw::game
