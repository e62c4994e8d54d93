#include "game/enemies/base/GlareableTakeDamageOvertimeEnemyStateMachine.h"

namespace nw::game {

void GlareableTakeDamageOvertimeEnemyStateMachine::Awake() {
    GlareableEnemyStateMachine::Awake();
    // The first point goes a whole interval after the enemy appears, not at once.
    damageOvertimeChecker = TimeChecker(reduceCooldown(), true);
}

void GlareableTakeDamageOvertimeEnemyStateMachine::Update() {
    GlareableEnemyStateMachine::Update();
    if (hasDead) return;
    if (damageOvertimeChecker.IsUpdatingTime()) TakeDamage(damageOvertimeValue());
}

}  // namespace nw::game
