#pragma once
// The base of the hiding places, so far only what the player calls: the coming-out sequence it starts
// from "ComeOut". The lockers and beds, and what they do to the player, come with the world issue.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace nw::game {

class PlayerController;

class InteractHideBase : public nw::Component {
public:
    virtual Sequence ComingOut(Ref<PlayerController> player) = 0;
};

}  // namespace nw::game
