#pragma once
// Tells whether a touch belongs to the game world or to an interface element (per-scene manager).
#include "engine/input/InputTypes.h"
#include "game/core/Singleton.h"

namespace nw::game {

class InputManager : public Singleton<InputManager> {
public:
    // True when the touch is not over an interface element (the interface's pointer test for the
    // touch's identifier says no).
    bool VerifiedTouch(const Touch& t) const;
    // True when the touch lies right of the screen width × whereScreen and VerifiedTouch(t) holds.
    bool VerifiedTouch(const Touch& t, float whereScreen) const;
};

}  // namespace nw::game
