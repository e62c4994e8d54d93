#pragma once
// A locker to hide in: its own animator's "Hide" swings its door for the player to step in or out,
// and the player's "Locker Hide" plays the player's side of it.
#include "game/world/InteractHideBase.h"

namespace nw::game {

class InteractHideLockerController : public InteractHideBase {
public:
    static constexpr float kAnimateDuration = 1.1f;

    float hideAndComeOutAnimateDuration() const override { return kAnimateDuration; }
    void AnimationContext(Ref<PlayerController> player, bool condition) override;
};

}  // namespace nw::game
