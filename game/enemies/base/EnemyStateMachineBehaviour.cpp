// The generic behaviour: looking for the player, patrol, chase, attack, waiting and doors.
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/enemies/sensing/EnemySight.h"
#include "game/enemies/spawning/EnemyPointManager.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractDoorBase.h"

namespace nw::game {

// Every scan here refills the same buffer, so results hold only until the next call. The loops
// over it therefore return straight after any call that can switch state, since the new state may
// scan again.
void EnemyStateMachine::OverlapAround(float radius, std::int32_t mask) {
    PhysicsWorld::Of(engine()).OverlapSphere(transform().position(), radius, overlapResults_,
                                             static_cast<std::uint32_t>(mask));
}

// ---- Looking for the player ------------------------------------------------------------------

void EnemyStateMachine::CheckOverlapSphere() {
    // Plain proximity, with no test of direction: a player behind the enemy is found too.
    OverlapAround(static_cast<float>(detectionRange), playerMask);
    for (const Ref<Collider>& found : overlapResults_) {
        const Collider* collider = found.Get();
        if (!collider) continue;
        ITargetable* targetable = collider->gameObject().GetComponent<ITargetable>();
        if (targetable && targetable->EnableTargetable()) {
            TargetFound(*targetable);
            return;
        }
    }
}

void EnemyStateMachine::CheckOnSight() {
    OverlapAround(static_cast<float>(targetDetectedRange), targetableRaycastOfEnemyMask);
    const SightCone cone(transform().position(), transform().forward(), degreeSight);
    // Sight is a cone, not a ray: walls do not hide the player from an enemy that faces it.
    for (const Ref<Collider>& found : overlapResults_) {
        const Collider* collider = found.Get();
        if (!collider) continue;
        // Tests the position of the collider's object, not its extent, so a body that only reaches
        // into the cone with its edge is not seen.
        if (!cone.Contains(collider->transform().position())) continue;
        ITargetable* targetable = collider->gameObject().GetComponent<ITargetable>();
        if (targetable && targetable->EnableTargetable()) {
            TargetFound(*targetable);
            return;
        }
    }
}

void EnemyStateMachine::TargetFound(ITargetable& targetable) {
    // Set before the switch, so the agent is already heading for the player when the chase begins;
    // UpdateTargetDetected then corrects the destination each frame.
    SetDestination(targetable.TargetPosition());
    SwitchState(targetDetectedState);
}

// ---- Patrol ----------------------------------------------------------------------------------

void EnemyStateMachine::InitializePatrol() { AgentSpeedToPatrol(); }

void EnemyStateMachine::UpdatePatrol() {
    UpdateMovementAndCheckTarget();
    // The sight check may have started a chase.
    if (currentState_ == &patrolState) NextPatrolCoordinate();
}

void EnemyStateMachine::UpdateMovementAndCheckTarget() {
    UpdateMovement();
    CheckOnSight();
}

void EnemyStateMachine::NextPatrolCoordinate() {
    // A leg ends when its time is up or the agent arrives, whichever comes first, so an enemy
    // stuck on the way still gets a new point.
    if (!recoordinateTimeChecker.IsDurationEnd() && !IsAgentArrive()) return;
    if (fillToPlayerChecker.IsFillComplete()) {
        // Emptied before the leg towards the player, so the count of random legs starts over.
        fillToPlayerChecker.ResetFill();
        PlayerCoordinate();
    } else {
        fillToPlayerChecker.AddFill(1);
        RandomCoordinate();
    }
}

void EnemyStateMachine::RandomCoordinate() {
    recoordinateTimeChecker.UpdateTime();
    if (EnemyPointManager* points = EnemyPointManager::Instance()) {
        // The previous point is passed in and the new one kept for the next call; legs towards the
        // player leave it unchanged.
        lastCoordinates = points->GetCoordinatePatrolRandom(lastCoordinates);
        SetDestination(lastCoordinates);
    }
    // Limits of 3 and 6 give 3, 4 or 5 seconds.
    recoordinateTimeChecker.duration =
        static_cast<float>(Random::Range(minimumCooldownTime, maximumCooldownTime));
}

void EnemyStateMachine::PlayerCoordinate() {
    if (EnemyPointManager* points = EnemyPointManager::Instance())
        SetDestination(points->GetPointToPlayerRandom());
    recoordinateTimeChecker.UpdateTime();
    // Whole seconds from 0 to 98; on a long draw it is usually arrival that ends the leg, not the
    // timer.
    recoordinateTimeChecker.duration = static_cast<float>(Random::Range(0, kPlayerLegCooldownLimit));
}

void EnemyStateMachine::WalkAround() {
    // A uniform point inside the sphere, by rejection.
    Vector3 offset;
    // Draws from the enclosing cube until the point lies in the unit sphere: (0.9, 0.9, 0) has a
    // squared length of 1.62 and is drawn again, while (0.5, 0.5, 0.5) with 0.75 is kept. Scaling
    // a cube point directly would favour the corners.
    do {
        offset = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    } while (glm::dot(offset, offset) > 1);
    // An offset of length 0.5 aims 7.5 units away. If no mesh lies near enough, the old
    // destination stays.
    if (const auto point = NavMesh::SamplePosition(transform().position() + offset * kWalkAroundRadius,
                                                   kWalkAroundSampleDistance))
        SetDestination(*point);
}

// ---- Doors -----------------------------------------------------------------------------------

void EnemyStateMachine::CheckOpenableDoor() {
    if (!forceOpenDoorChecker.IsDurationEnd()) return;
    OverlapAround(doorCollideRange, doorMask);
    for (const Ref<Collider>& found : overlapResults_) {
        const Collider* collider = found.Get();
        if (!collider) continue;
        InteractDoorBase* door = collider->gameObject().GetComponent<InteractDoorBase>();
        if (!door) continue;
        if (door->IsDoorOpenable()) {
            // Restarted only for a door that opens, so a door that is not openable yet is tried
            // again at the next check.
            forceOpenDoorChecker.UpdateTime();
            OpenDoor(*door);
        }
        // Only the first door found is considered, openable or not.
        return;
    }
}

void EnemyStateMachine::OpenDoor(InteractDoorBase& door) {
    // Hands the door its own default cooldown; a kind of enemy that needs another overrides this.
    door.Interact(door.defaultCooldownTimeToInteract());
}

// ---- Chase -----------------------------------------------------------------------------------

void EnemyStateMachine::InitializeTargetDetected() { AgentSpeedToChase(); }

void EnemyStateMachine::TargetAttacking() { SwitchState(attackingTargetState); }

void EnemyStateMachine::UpdateTargetDetected() {
    UpdateMovement();
    OverlapAround(static_cast<float>(targetDetectedRange), targetableRaycastOfEnemyMask);
    AgentSpeedToChase();

    const Vector3 position = transform().position();
    for (std::size_t i = 0; i < overlapResults_.size(); ++i) {
        const Collider* collider = overlapResults_[i].Get();
        if (!collider) continue;
        PlayerController* player = collider->gameObject().GetComponent<PlayerController>();
        // A player who has become untargetable is passed over, which leads to the waiting state
        // below if no other is found.
        if (!player || !player->enableTargetable) continue;

        const Vector3 playerPosition = player->transform().position();
        // All three must hold to attack. With 90 degrees of sight and a stance range of 1, a
        // player 0.8 away but 60 degrees off the facing is outside the 45 on that side, so the
        // chase goes on.
        if (IsInsideSight(position, transform().forward(), playerPosition, degreeSight) &&
            glm::distance(position, playerPosition) < attackingStanceRange && IsNearestOverlap(i)) {
            // Kept beyond the attack: the waiting state walks to this player's position.
            target = player;
            TargetAttacking();
            return;
        }
        const Vector3 targetPosition = player->TargetPosition();
        // When the current path cannot reach its goal, the agent is sent to that path's last
        // corner. Once its path is no longer partial, the player's own position is tried again.
        SetDestination(IsAgentPathPartial() ? GetNearestPathPartial(targetPosition) : targetPosition);
        return;
    }
    // Reached only when the scan held no targetable player, so losing the player ends the chase at
    // once.
    SwitchState(waitingToPatrolState);
}

bool EnemyStateMachine::IsNearestOverlap(std::size_t index) const {
    const Vector3 position = transform().position();
    float nearest = std::numeric_limits<float>::infinity();
    // One past the last index, so that with no live collider the result matches no valid index.
    std::size_t nearestIndex = overlapResults_.size();
    for (std::size_t i = 0; i < overlapResults_.size(); ++i) {
        const Collider* collider = overlapResults_[i].Get();
        if (!collider) continue;
        const float distance = glm::distance(position, collider->transform().position());
        // The strict comparison keeps the earlier of equals: distances 2, 1, 1 select index 1.
        if (distance < nearest) {
            nearest = distance;
            nearestIndex = i;
        }
    }
    return nearestIndex == index;
}

// ---- Attack ----------------------------------------------------------------------------------

void EnemyStateMachine::InitializeAttacking() {
    // All three timers start together, so their durations count from the same moment. With the
    // defaults the blow can land from 1 s to 1.5 s and the attack ends at 2 s.
    attackingOnChecker.UpdateTime();
    attackingOffChecker.UpdateTime();
    attackingDurationChecker.UpdateTime();
    SetDestination(transform().position());
    isWasDamagingTarget = false;
    if (Animator* a = animator.Get()) a->SetBool(attackingHash, true);
    AgentSpeedToLungeAttack();
}

void EnemyStateMachine::UpdateAttacking() {
    UpdateMovement();
    // Nothing below runs before attackOnTime, not even the end of the attack: a cooldown of 0.5
    // with an on time of 1 still ends at 1.
    if (!attackingOnChecker.IsDurationEnd()) return;
    // Tried every frame of the window until a blow lands, so a player who steps into reach late is
    // still hit.
    if (!isWasDamagingTarget && !attackingOffChecker.IsDurationEnd()) AttackingTarget();
    if (attackingDurationChecker.IsDurationEnd()) TransitionOutAttackingTarget();
}

void EnemyStateMachine::AttackingTarget() {
    // Whoever is within reach when the blow falls is hit, hidden or not: the blow is already under way.
    OverlapAround(attackingRange, playerMask);
    for (const Ref<Collider>& found : overlapResults_) {
        const Collider* collider = found.Get();
        if (!collider) continue;
        PlayerController* player = collider->gameObject().GetComponent<PlayerController>();
        if (!player) continue;
        // Stops further blows for the rest of this attack; InitializeAttacking clears it for the
        // next.
        isWasDamagingTarget = true;
        if (Animator* a = animator.Get()) a->SetBool(attackingHash, false);
        player->TakeDamage(attackingDamage());
        TargetHitAudio();
        // One blow: a player with more than one collider on the mask is still hit once.
        return;
    }
}

void EnemyStateMachine::TransitionOutAttackingTarget() {
    // After a hit AttackingTarget has already cleared the animator's flag, so only a miss leaves
    // it to be cleared here.
    if (!isWasDamagingTarget)
        if (Animator* a = animator.Get()) a->SetBool(attackingHash, false);
    // Runs on its own timer, so the collider stays off into the waiting state.
    gameObject().AddComponent<EnemyDisableColliderController>();
    SwitchState(waitingToPatrolState);
}

void EnemyStateMachine::TargetHitAudio() {
    if (AudioSource* source = hitSource.Get()) source->Play();
}

// ---- Waiting ---------------------------------------------------------------------------------

void EnemyStateMachine::InitializeWaitingToPatrolState() {
    lastWaitingToPatrolTime = Time::time();
    // Before the first attack there is no target, and the agent keeps the last destination the
    // chase gave it.
    if (const PlayerController* player = target.Get()) SetDestination(player->transform().position());
}

void EnemyStateMachine::UpdateWaitingToPatrolState() {
    // Looks for the player before the time is compared, so a find on the last frame of the wait
    // leads to a chase and not to patrol.
    CheckOverlapSphere();
    UpdateMovement();
    // A proximity find has started a chase: the wait is over without patrolling.
    if (currentState_ != &waitingToPatrolState) return;
    if (Time::time() - lastWaitingToPatrolTime >= waitingPatrolCooldownTime) SwitchState(patrolState);
}

}  // namespace nw::game
