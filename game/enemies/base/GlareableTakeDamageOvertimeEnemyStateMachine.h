#pragma once
// A glare-sensitive enemy that wears away while it exists: damageOvertimeValue of health every
// reduceCooldown seconds, from a second after it was made until dying begins. With enableDead and
// health H it lives at most about H seconds; light shortens that (each stun costs the kinds more).
#include "game/core/TimeChecker.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"

namespace nw::game {

class GlareableTakeDamageOvertimeEnemyStateMachine : public GlareableEnemyStateMachine {
public:
    TimeChecker damageOvertimeChecker;

    virtual float damageOvertimeValue() const { return 1; }
    virtual float reduceCooldown() const { return 1; }

    void Awake() override;
    // The state's step, then the loss of health.
    void Update() override;
};

}  // namespace nw::game
