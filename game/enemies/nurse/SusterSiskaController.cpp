/*
 * Moves the nurse from patrol teleports through the scream and the chase to the lunge, each step
 * choosing the next state through SwitchState. A teleport is a chain of callbacks:
 * NextPatrolCoordinate parks the machine in nullState, the vanish dissolve ends in Teleport, and
 * the reappear dissolve puts her back in patrolState. The chase and the lunge share one scan whose
 * result is an index into overlapResults_, so it must be used before another overlap query refills
 * that list. The player she picks is handed on through target, which the lunge and the choke read.
 */
#include "game/enemies/nurse/SusterSiskaController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/base/EnemyDissolve.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"

namespace nw::game {

void SusterSiskaController::Awake() {
    GlareableEnemyStateMachine::Awake();
    // StartDissolve runs on dissolveMaterialOnInstances, so this has to come before the first
    // teleport.
    EnemyDissolve::ApplyDisolved(gameObject(), dissolveShader, renderers, dissolveMaterialOnInstances);
    targetDetectedHash = Animator::StringToHash("Target Detected");
    prepareChokeHash = Animator::StringToHash("Prepare Choke");
    failedChokeHash = Animator::StringToHash("Failed Choke");
    chokeHash = Animator::StringToHash("Choke");
    killingHash = Animator::StringToHash("Killing");
    susterAbilityChecker = TimeChecker();
    susterAbilityChecker.duration = susterAbilityDuration;
    susterAbilityChecker.SetLastTimeInfinity();
}

// 0 to 1 makes her vanish and 1 to 0 brings her back. While a teleport runs the machine sits in
// nullState, so the callback is what carries it on.
void SusterSiskaController::StartDissolve(std::function<void()> callback, float from, float to) {
    StartSequence(EnemyDissolve::Run(dissolveMaterialOnInstances, from, to, defaultTeleportTimeDuration,
                                     std::move(callback)));
}

// ---- Patrol and teleports ------------------------------------------------------------------

void SusterSiskaController::InitializePatrol() {
    AgentSpeedToPatrol();
    enableGlare = true;
    if (Animator* a = animator.Get()) a->SetBool(targetDetectedHash, false);
}

// The target check may already have switched the state when it returns, hence the comparison
// before the teleport step: teleporting then would replace the new state with nullState.
void SusterSiskaController::UpdatePatrol() {
    UpdateMovementAndCheckTarget();
    // A nurse who has just noticed the player screams instead of vanishing.
    if (currentState() == &patrolState) NextPatrolCoordinate();
}

void SusterSiskaController::UpdateMovementAndCheckTarget() {
    UpdateMovement();
    CheckOverlapSphere();
}

void SusterSiskaController::NextPatrolCoordinate() {
    if (!recoordinateTimeChecker.IsDurationEnd()) return;
    // The interval restarts as the vanish begins, so about a second of it (0.5 s out and 0.5 s in)
    // passes in the dissolves.
    recoordinateTimeChecker.UpdateTime();
    if (SusterSiskaAudioController* audio = susterSiskaAudioController.Get())
        audio->TeleportAnimatorCallback();

    bool suspect = false;
    if (susterAbilityChecker.IsDurationEnd()) {
        OverlapAround(static_cast<float>(SuspectRange), playerMask);
        for (const Ref<Collider>& hit : overlapResults_) {
            Collider* collider = hit.Get();
            const ITargetable* targetable = collider ? collider->GetComponent<ITargetable>() : nullptr;
            if (targetable && targetable->EnableTargetable()) {
                suspect = true;
                break;
            }
        }
        // The cooldown is spent as soon as a targetable player is in range, even if Teleport then
        // finds no point in front of them and uses a random one.
        if (suspect) susterAbilityChecker.UpdateTime();
    }

    // Leaving patrolState keeps the patrol update from starting a second teleport during the
    // dissolve.
    SwitchState(nullState);
    StartDissolve([this, suspect] { Teleport(suspect); }, 0, 1);
}

// Runs while she is fully dissolved, so the jump itself is not seen. A suspected player gives the
// point in front of them, or a random point if there is none; otherwise a random patrol point is
// drawn. Without a point manager she reappears at lastCoordinates.
void SusterSiskaController::Teleport(bool suspect) {
    EnemyPointManager* points = EnemyPointManager::Instance();
    Vector3 point = lastCoordinates;
    if (points && suspect) {
        Vector3 front(0);
        if (points->TryGetPointToFrontPlayer(front)) {
            if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->PlayJumpscare();
            point = front;
        } else {
            point = points->GetCoordinateTeleportRandom(lastCoordinates);
        }
    } else if (points) {
        point = points->GetCoordinatePatrolRandom(lastCoordinates);
    }
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->Warp(point);
    // Remembered so that the next random draw can leave out the point she is standing on.
    lastCoordinates = point;
    recoordinateTimeChecker.duration =
        static_cast<float>(Random::Range(minimumCooldownTime, maximumCooldownTime));
    StartDissolve([this] { SwitchState(patrolState); }, 1, 0);
}

// ---- The scream --------------------------------------------------------------------------

void SusterSiskaController::TargetFound(ITargetable& targetable) {
    SetDestination(targetable.TargetPosition());
    SwitchState(susterSiskaPrepareTargetLockedState);
}

void SusterSiskaController::SwitchStateToTargetLocked() {
    EnteringState(susterSiskaPrepareTargetLockedState);
}

void SusterSiskaController::InitializePrepareTargetDetected() {
    enableGlare = false;
    // Her own position as the destination holds her on the spot while she screams.
    SetDestination(transform().position());
    lastPrepareTargetDetectedTime = Time::time();
    if (Animator* a = animator.Get()) a->SetBool(targetDetectedHash, true);
}

// A scream begun at 20 s is over from 23.5 s on.
bool SusterSiskaController::IsPrepareTargetDetectedOver() const {
    return Time::time() - lastPrepareTargetDetectedTime >= prepareTargetDetectedStateDuration;
}

// ---- The chase and the lunge ---------------------------------------------------------------

std::size_t SusterSiskaController::ScanForPlayer() {
    OverlapAround(static_cast<float>(targetDetectedRange), playerMask);
    AgentSpeedToChase();
    for (std::size_t i = 0; i < overlapResults_.size(); ++i) {
        const Collider* collider = overlapResults_[i].Get();
        const PlayerController* player = collider ? collider->GetComponent<PlayerController>() : nullptr;
        if (player && player->enableTargetable) return i;
    }
    // The size is no valid index, so callers compare against it to learn that nobody was found.
    return overlapResults_.size();
}

// The index must come from ScanForPlayer and be below the size: the scan has already checked the
// collider and its player, so neither is checked again here.
PlayerController* SusterSiskaController::ScannedPlayer(std::size_t index, float& distance) const {
    const Collider& collider = *overlapResults_[index].Get();
    distance = glm::distance(transform().position(), collider.transform().position());
    return collider.GetComponent<PlayerController>();
}

void SusterSiskaController::UpdateTargetDetected() {
    StuckChecker();
    const std::size_t found = ScanForPlayer();
    if (found == overlapResults_.size()) {
        SwitchState(waitingToPatrolState);
        return;
    }
    float distance = 0;
    PlayerController* player = ScannedPlayer(found, distance);
    if (distance < attackingRange) {
        // Set before the switch, because InitializePrepareToChoke aims at target.
        target = player;
        SwitchState(susterSiskaPrepareToChokeState);
        return;
    }
    SetDestination(player->TargetPosition());
}

// Time is added only on frames with a partial path, and a whole path does not clear it here, so
// separate spells add up: with 3 s required, 2 s now and 1 s later are enough. The teleport comes
// on the next partial frame after the fill is complete.
void SusterSiskaController::StuckChecker() {
    if (!IsAgentPathPartial()) return;
    if (stuckFillChecker.IsFillComplete()) {
        stuckFillChecker.ResetFill();
        if (EnemyPointManager* points = EnemyPointManager::Instance())
            if (NavMeshAgent* agent = navMeshAgent.Get()) agent->Warp(points->GetPointToPlayerRandom());
        return;
    }
    stuckFillChecker.AddFill(static_cast<float>(Time::deltaTime()));
}

void SusterSiskaController::InitializePrepareToChoke() {
    // The scream turned glare off; during the lunge light can stop her again, until the choke
    // turns it off once more.
    enableGlare = true;
    AgentSpeedToLungeAttack();
    if (Animator* a = animator.Get()) a->SetTrigger(prepareChokeHash);
    if (PlayerController* player = target.Get()) SetDestination(player->TargetPosition());
}

void SusterSiskaController::UpdatePrepareToChoke() {
    StuckChecker();
    const std::size_t found = ScanForPlayer();
    if (found == overlapResults_.size()) {
        if (Animator* a = animator.Get()) a->SetTrigger(failedChokeHash);
        SwitchState(waitingToPatrolState);
        return;
    }
    float distance = 0;
    PlayerController* player = ScannedPlayer(found, distance);
    // Being within 1 m is not enough: if the player is 0.8 m away but their hit fails
    // IsNearestOverlap, she keeps closing in.
    if (distance < attackingChokeRange && IsNearestOverlap(found)) {
        target = player;
        SwitchState(susterSiskaChokeTargetState);
        return;
    }
    SetDestination(player->transform().position());
}

// ---- Waiting -------------------------------------------------------------------------------

void SusterSiskaController::InitializeWaitingToPatrolState() {
    GlareableEnemyStateMachine::InitializeWaitingToPatrolState();
    // The flag raised by the scream is lowered here because a lost chase, a failed lunge and a
    // kill all end in waiting without passing through the release.
    if (Animator* a = animator.Get()) a->SetBool(targetDetectedHash, false);
}

}  // namespace nw::game
