#pragma once
// A bed to hide under: only the player moves, by its "Bed Hide" (crawling under takes longer than
// stepping into a locker). It makes the locker's sounds.
#include "game/world/InteractHideBase.h"

namespace nw::game {

class InteractHideBedController : public InteractHideBase {
public:
    static constexpr float kAnimateDuration = 3.1f;

    float hideAndComeOutAnimateDuration() const override { return kAnimateDuration; }
    void AnimationContext(Ref<PlayerController> player, bool condition) override;
};

}  // namespace nw::game
