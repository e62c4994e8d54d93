#pragma once
// Something the player uses with the interact button or a tap: doors, hiding places, drawers, props,
// switches and the lift's button.
//
//   if (auto* target = hit.collider->GetComponent<IInteractable>()) target->Interact(player);
#include "engine/core/Ref.h"

namespace nw::game {

class PlayerController;

class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual void Interact(Ref<PlayerController> playerController) = 0;
    // Asked before a tap on the object is honoured; false refuses the tap.
    virtual bool TouchInteract() = 0;
};

}  // namespace nw::game
