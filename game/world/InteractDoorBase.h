#pragma once
// The base of the doors, so far only what the player needs of one: something it uses. The door
// family (locks, cooldowns, teleports, automatic doors) comes with the world issue.
#include "engine/core/Component.h"
#include "game/shared/contracts/IInteractable.h"

namespace nw::game {

class InteractDoorBase : public nw::Component, public IInteractable {};

}  // namespace nw::game
