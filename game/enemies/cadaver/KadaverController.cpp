/*
 * Runs the cadaver's chase, freeze, stun and death on top of the glare and wear base. The chase
 * step scans for the player and either freezes under his look, hurts him on touch or walks on.
 * Animator speed is shared by the freeze, the twitches and the normal walk, so each way out of a
 * stopped pose sets it back to 1. Death reuses the stun's animator flag and ends in a dissolve
 * that disposes of the body.
 */
#include "game/enemies/cadaver/KadaverController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Collider.h"
#include "game/core/RandomHelper.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "game/enemies/base/EnemyDissolve.h"
#include "game/player/PlayerController.h"

namespace nw::game {

void KadaverController::Awake() {
    GlareableTakeDamageOvertimeEnemyStateMachine::Awake();
    // The materials must be switched before Start fades them in from 1 to 0.
    ApplyDisolved();
}

void KadaverController::Start() {
    GlareableTakeDamageOvertimeEnemyStateMachine::Start();
    StartSequence(StartDissolve(1, 0, appearDissolveDuration));
}

void KadaverController::InitializePatrol() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializePatrol();
    // A freeze in the chase may have left the animator at speed 0.
    SetPlaybackSpeed(1);
}

void KadaverController::UpdateMovementAndCheckTarget() {
    UpdateMovement();
    CheckOverlapSphere();
}

void KadaverController::UpdateTargetDetected() {
    const Vector3 position = transform().position();
    OverlapAround(static_cast<float>(targetDetectedRange), playerMask);
    bool found = false;
    Vector3 goal{0, 0, 0};
    for (const Ref<Collider>& collider : overlapResults_) {
        const Collider* hit = collider.Get();
        PlayerController* player = hit ? hit->gameObject().GetComponent<PlayerController>() : nullptr;
        if (!player) continue;
        const Transform& playerTransform = player->transform();
        const Vector3 playerPosition = playerTransform.position();
        // Measured at the player, between his view direction and the line to the cadaver: 0 when
        // he looks straight at it, 180 when his back is turned.
        const float angle = math::Angle(playerTransform.forward(), position - playerPosition);
        if (!player->enableTargetable) continue;
        const float distance = glm::distance(playerPosition, position);
        // Both limits are strict: a look 30 degrees off from 10 m freezes it, while the same look
        // from 15 m does not.
        if (angle < targetStareAngle && distance < targetStareDistance) {
            // Watched: it stands still and lets the player through.
            SetDetectCollisions(false);
            if (NavMeshAgent* agent = navMeshAgent.Get()) {
                agent->SetDestination(position);
                agent->SetSpeed(0);
            }
            SetPlaybackSpeed(0);
            // Leaving here skips the touch below, so a player who is watching is not hurt by this
            // pass.
            return;
        }
        if (distance <= attackingRange &&
            Time::time() >= lastAttackingTime + static_cast<double>(attackingCooldown)) {
            player->TakeDamage(attackingDamage());
            TargetHitAudio();
            gameObject().AddComponent<EnemyDisableColliderController>();
            // Stamped within the loop, so with a positive cooldown a second collider of the same
            // player in this scan cannot hurt him again.
            lastAttackingTime = Time::time();
        }
        // The first targetable player found sets the goal; the loop still goes on to test the rest
        // for a look or a touch.
        if (!found) goal = playerPosition;
        found = true;
    }
    UpdateMovement(chaseAnimationSpeed);
    if (!found) {
        SwitchState(patrolState);
        return;
    }
    // From here on the freeze is undone: collisions, agent speed and playback all have to return
    // before it can walk again.
    SetDetectCollisions(true);
    AgentSpeedToChase();
    SetPlaybackSpeed(1);
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(goal);
}

void KadaverController::InitializeGlare() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeGlare();
    // Part of the entry, so a stun that is started once more by lingering light costs another 5,
    // or 10 in all.
    TakeDamage(damageGlare);
}

void KadaverController::GlareStunState() {
    // Comes before the base step, which may end the stun: a twitch started after the exit would
    // stop the animator in the resumed state.
    AnimationGlareCut();
    GlareableTakeDamageOvertimeEnemyStateMachine::GlareStunState();
}

void KadaverController::GlareExitState() {
    GlareableTakeDamageOvertimeEnemyStateMachine::GlareExitState();
    // Stopped before the speed is restored, as the twitch's last step would otherwise set it to 0
    // later.
    StopSequence(glareCutting_);
    SetPlaybackSpeed(1);
}

void KadaverController::InitializeDying() {
    GlareableTakeDamageOvertimeEnemyStateMachine::InitializeDying();
    if (AudioSource* source = dyingSource.Get()) source->Play();
    if (Animator* a = animator.Get()) a->SetBool(glareHash, true);
    SetPlaybackSpeed(1);
}

void KadaverController::Dying() {
    SwitchState(nullState);
    AnimationGlareCut();
    // The body is disposed of by the callback, once the dissolve from 0 to 1 has run its length.
    StartSequence(StartDissolve([this] { DisposeBody(); }, 0, 1));
}

// Both fields start at 0, so the first call starts a twitch at once. If that is at 20 s and 2.3 is
// drawn, the next can start from 22.3 s on. The shortest pause, 2 s, is longer than the longest
// twitch, 1 s.
void KadaverController::AnimationGlareCut() {
    const double now = Time::time();
    if (now < static_cast<double>(lastGlareCutTime) + static_cast<double>(glareCutCooldown)) return;
    lastGlareCutTime = StoredTime(now);
    glareCutCooldown = RandomHelper::Range(minimumGlareCutCooldown, maximumGlareCutCooldown);
    glareCutting_ = StartSequence(GlareCutting());
}

Sequence KadaverController::GlareCutting() {
    SetPlaybackSpeed(1);
    co_await WaitSeconds(RandomHelper::Range(minimumGlareCutInterval, maximumGlareCutInterval));
    SetPlaybackSpeed(0);
}

void KadaverController::SetPlaybackSpeed(float speed) {
    if (Animator* a = animator.Get()) a->SetSpeed(speed);
}

void KadaverController::SetDetectCollisions(bool value) {
    // The cast gives null for an empty reference or another kind of body, and then nothing is
    // changed.
    if (auto* character = dynamic_cast<CharacterBody*>(characterController.Get()))
        character->SetDetectCollisions(value);
}

}  // namespace nw::game
