/*
 * Turns gathered light into a stun and brings the enemy back out of it. Glare adds up frame times
 * while enableGlare is set and, past the limit, remembers the current state and switches to
 * glareState, whose entry, step and exit are the three glare methods here. The step waits out the
 * interval and resumes the remembered state. The patrol, chase and attack entries run the base
 * entry first and then set the flag.
 */
#include "game/enemies/base/GlareableEnemyStateMachine.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/TimeChecker.h"

namespace nw::game {

namespace {
// Time is kept as float in the fields, while GlareStunState widens them back to double to compare
// with the clock.
float Now() { return StoredTime(Time::time()); }
}  // namespace

void GlareableEnemyStateMachine::Awake() {
    EnemyStateMachine::Awake();
    glareHash = Animator::StringToHash("Glare");
}

void GlareableEnemyStateMachine::Glare() {
    // Stamped before the early return, because enableGlare is false during a stun and
    // GlareStunState still has to know whether light is falling.
    lastGlareTime = Now();
    // Dying has begun: a stun would pull the body out of its death.
    if (!enableGlare || hasDead) return;
    glareFillRequire += static_cast<float>(Time::deltaTime());
    if (glareFillRequire > glareRequireDuration()) {
        // Must be read before the switch, which replaces the current state.
        lastEnemyBaseState = currentState();
        SwitchState(glareState);
    }
}

void GlareableEnemyStateMachine::InitializeGlare() {
    enableGlare = false;
    if (Animator* a = animator.Get()) a->SetBool(glareHash, true);
    // Its own position as destination ends the walk it was on.
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(transform().position());
    glareFillRequire = 0;
    lastGlareStunTime = Now();
}

void GlareableEnemyStateMachine::GlareStunState() {
    const double now = Time::time();
    if (now < static_cast<double>(lastGlareStunTime) + glareStunInterval()) return;
    // With a stun begun at 10 s and light last seen at 11.95 s, the step at 12 s finds 12.05 > 12
    // and runs the entry again.
    if (static_cast<double>(lastGlareTime) + glareRelitWindow > now) SwitchState(glareState);
    // The stun's repeated entry may have killed the enemy: the dying state keeps it.
    if (currentState() != &glareState) return;
    SwitchState(lastEnemyBaseState ? *lastEnemyBaseState : patrolState);
}

void GlareableEnemyStateMachine::GlareExitState() {
    glareFillRequire = 0;
    if (Animator* a = animator.Get()) a->SetBool(glareHash, false);
    // Keeps the stun from being the state that a stun resumes.
    if (lastEnemyBaseState == &glareState) lastEnemyBaseState = &patrolState;
}

void GlareableEnemyStateMachine::InitializePatrol() {
    EnemyStateMachine::InitializePatrol();
    enableGlare = true;
}

void GlareableEnemyStateMachine::InitializeTargetDetected() {
    EnemyStateMachine::InitializeTargetDetected();
    enableGlare = true;
}

void GlareableEnemyStateMachine::InitializeAttacking() {
    EnemyStateMachine::InitializeAttacking();
    enableGlare = false;
}

}  // namespace nw::game
