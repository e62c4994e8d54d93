#pragma once
// Stand-in until the movement controller lands: the movement states the player's states switch, the
// stamina the energy drink refills and the camera reset. It only records which state it is in.
#include "engine/core/Component.h"

namespace nw::game {

class MovementController : public nw::Component {
public:
    enum class StandInState { None, Enable, Disable, Injured };

    float stamina = 100;
    float maximumStamina = 100;

    void EnableMovementState() { standInState = StandInState::Enable; }
    void DisableMovementState() { standInState = StandInState::Disable; }
    void InjuredMovementState() { standInState = StandInState::Injured; }
    void ResetCameraToFront() { ++standInCameraResets; }

    StandInState standInState = StandInState::None;
    int standInCameraResets = 0;
};

}  // namespace nw::game
