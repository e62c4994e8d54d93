#pragma once
// Stand-in until the doors land: a door is something the player uses.
#include "engine/core/Component.h"
#include "game/shared/contracts/IInteractable.h"

namespace nw::game {

class InteractDoorBase : public nw::Component, public IInteractable {};

}  // namespace nw::game
