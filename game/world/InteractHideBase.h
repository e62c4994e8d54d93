#pragma once
// Stand-in until the hiding places land: the coming-out sequence the player starts from "ComeOut".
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
