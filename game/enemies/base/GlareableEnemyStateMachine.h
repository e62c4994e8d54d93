#pragma once
// An enemy the flashlight stuns: light falling on it (Glare, once a frame from the flashlight) adds up,
// and once more than glareRequireDuration seconds of it have gathered the enemy is stunned for
// glareStunInterval seconds, then resumes the state it was in. Light need not be continuous: what has
// gathered is only cleared when a stun begins or ends. Entering patrol or the chase makes light count,
// entering an attack or a stun stops it; the other states leave it as it was.
//
//   enemy->Glare();                      // the flashlight, each frame its beam rests on the enemy
//   enemy->currentState() == &enemy->glareState   // stunned; the animator's bool "Glare" is set
//
// A stun whose time is over while the enemy is still lit (within the last 0.1 s) starts once more, so its
// entry steps run again, and then the enemy resumes at once.
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/states/GlareState.h"
#include "game/shared/contracts/IGlareable.h"

namespace nw::game {

class GlareableEnemyStateMachine : public EnemyStateMachine, public IGlareable {
public:
    // A stun ends when the enemy was lit no longer ago than this (seconds).
    static constexpr float glareRelitWindow = 0.1f;

    // Run-time state.
    GlareState glareState;
    // The state to resume after a stun.
    EnemyBaseState* lastEnemyBaseState = nullptr;
    bool enableGlare = false;
    int glareHash = 0;
    float lastGlareTime = 0;
    float lastGlareStunTime = 0;
    // Seconds of light gathered since the last stun.
    float glareFillRequire = 0;

    void Awake() override;

    // IGlareable: a frame's light.
    void Glare() override;
    virtual float glareStunInterval() const { return 2; }
    virtual float glareRequireDuration() const { return 1; }
    // The glare state's entry, per-frame step and exit.
    virtual void InitializeGlare();
    virtual void GlareStunState();
    virtual void GlareExitState();

    // Light counts while patrolling and chasing, not during an attack.
    void InitializePatrol() override;
    void InitializeTargetDetected() override;
    void InitializeAttacking() override;
};

}  // namespace nw::game
