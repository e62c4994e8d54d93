/*
 * Adds a steady loss of health and the dissolve effect to the glare-sensitive enemy. Update runs
 * the state's step and then asks the checker whether another portion is due. ApplyDisolved
 * prepares the materials that both StartDissolve forms animate, so it has to come first.
 */
#include "game/enemies/base/GlareableTakeDamageOvertimeEnemyStateMachine.h"

#include <utility>

#include "game/enemies/base/EnemyDissolve.h"

namespace nw::game {

void GlareableTakeDamageOvertimeEnemyStateMachine::Awake() {
    // The checker is built here because reduceCooldown() is virtual: during construction a derived
    // kind's override would not be reached.
    GlareableEnemyStateMachine::Awake();
    // The first point goes a whole interval after the enemy appears, not at once.
    damageOvertimeChecker = TimeChecker(reduceCooldown(), true);
}

void GlareableTakeDamageOvertimeEnemyStateMachine::Update() {
    GlareableEnemyStateMachine::Update();
    // Tested after the base step, so an enemy that began dying in this very frame loses nothing
    // more.
    if (hasDead) return;
    if (damageOvertimeChecker.IsUpdatingTime()) TakeDamage(damageOvertimeValue());
}

void GlareableTakeDamageOvertimeEnemyStateMachine::ApplyDisolved() {
    EnemyDissolve::ApplyDisolved(gameObject(), dissolveShader, renderers, dissolveMaterialOnInstances);
}

// Only hands back the sequence; the caller passes it to StartSequence.
Sequence GlareableTakeDamageOvertimeEnemyStateMachine::StartDissolve(float from, float to, float duration) {
    return EnemyDissolve::Run(dissolveMaterialOnInstances, from, to, duration);
}

Sequence GlareableTakeDamageOvertimeEnemyStateMachine::StartDissolve(std::function<void()> callback,
                                                                     float from, float to) {
    return EnemyDissolve::Run(dissolveMaterialOnInstances, from, to, defaultDyingDuration,
                              std::move(callback));
}

}  // namespace nw::game
