/*
 * Carries an enemy from setup to removal: Awake caches components and puts the ragdoll to rest,
 * Start fetches scene references, places the enemy and enters the first state, and Update hands
 * each frame to the current state. Control moves between states through SwitchState, and the
 * states share the timers, target and agent kept on this object. Damage leads to the dying state,
 * which waits out its timer before the body is disposed of. The agent helpers tolerate an enemy
 * without an agent.
 */
#include "game/enemies/base/EnemyStateMachine.h"

#include "engine/animation/Ragdoll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameplayManager.h"
#include "game/enemies/base/EnemyDisableColliderController.h"
#include "game/enemies/spawning/EnemySpawnerManager.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void EnemyStateMachine::Awake() {
    navMeshAgent = GetComponent<NavMeshAgent>();
    characterController = CharacterColliderOf(gameObject());

    // Already over, so that the first patrol frame picks a point at once.
    recoordinateTimeChecker = TimeChecker();
    // These durations are taken from the configured fields once, so a field changed after Awake
    // does not alter its timer.
    dyingChecker = TimeChecker(defaultDyingDuration);
    attackingDurationChecker = TimeChecker(attackingCooldown);
    attackingOnChecker = TimeChecker(attackOnTime);
    attackingOffChecker = TimeChecker(attackOffTime);

    // Hashed once, so that the per-frame animator calls need no string lookup.
    speedHash = Animator::StringToHash("Speed");
    attackingHash = Animator::StringToHash("Attacking");

    if (enableRagdoll && body) {
        for (Rigidbody* rigidbody : body->gameObject().GetComponentsInChildren<Rigidbody>(true)) {
            // Kinematic bodies ignore forces, which leaves the limbs to the animator until
            // EnableRagdoll(true) releases them.
            rigidbody->SetIsKinematic(true);
            ragdollRigidbodies.push_back(rigidbody);
        }
        for (Collider* collider : body->gameObject().GetComponentsInChildren<Collider>(true)) {
            // The character's own capsule is switched by EnableRagdoll on its own terms.
            if (collider == characterController.Get()) continue;
            collider->SetEnabled(false);
            ragdollColliders.push_back(collider);
        }
    }
}

void EnemyStateMachine::TakeSceneReferences() {
    // Each manager is optional: without the data manager the masks stay 0, and without the audio
    // manager hitSource stays empty and hits are silent.
    if (const DataManager* data = DataManager::Instance()) {
        playerMask = data->playerMask;
        targetableRaycastOfEnemyMask = data->targetableRaycastOfEnemyMask;
        doorMask = data->doorMask;
    }
    if (const GameplayManager* gameplay = GameplayManager::Instance()) mainScene = gameplay->mainScene;
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        hitSource = &audio->AddAudio3D(gameObject(), hitClip);
}

void EnemyStateMachine::Start() {
    TakeSceneReferences();
    // With no spawn data the enemy stays where it was placed in the scene.
    if (EnemySpawnerManager* spawner = EnemySpawnerManager::Instance();
        spawner && !spawner->spawnDatas.empty()) {
        const PointData point = spawner->GetSpawningLocation();
        transform().SetPositionAndRotation(point.location, point.direction);
        // The agent is moved along with the transform, so that both start from the same point.
        if (NavMeshAgent* agent = navMeshAgent.Get()) agent->Warp(point.location);
    }
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetAcceleration(accelerationSpeed);
    // Comes last, so that the first state is entered with masks, position and acceleration already
    // set.
    FirstState();
}

void EnemyStateMachine::FirstState() { EnteringState(patrolState); }

void EnemyStateMachine::Update() {
    // A state may switch during its own update; the states are members of this object, so the old
    // one is still valid when control returns to it.
    if (currentState_) currentState_->UpdateState(*this);
}

void EnemyStateMachine::SwitchState(EnemyBaseState& state) {
    // The exit runs while the old state is still current.
    if (currentState_) currentState_->ExitState(*this);
    EnteringState(state);
}

void EnemyStateMachine::EnteringState(EnemyBaseState& state) {
    // Set before EnterState, so that a switch made while entering is not overwritten afterwards.
    currentState_ = &state;
    state.EnterState(*this);
}

// ---- The agent -------------------------------------------------------------------------------

void EnemyStateMachine::SetPriorityAgent(int priority) {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetAvoidancePriority(priority);
}

void EnemyStateMachine::SetDestination(const Vector3& point) {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(point);
}

void EnemyStateMachine::PointPosition(const Vector3& point) { SetDestination(point); }

bool EnemyStateMachine::IsAgentPathPartial() const {
    const NavMeshAgent* agent = navMeshAgent.Get();
    return agent && agent->pathStatus() == NavMeshPathStatus::Partial;
}

Vector3 EnemyStateMachine::GetNearestPathPartial(const Vector3& expectedLocation) const {
    const NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return expectedLocation;
    const std::vector<Vector3>& corners = agent->path().corners;
    // On a partial path the last corner is as close as the agent can get to its goal.
    return corners.size() < 2 ? expectedLocation : corners.back();
}

bool EnemyStateMachine::IsAgentArrive() const {
    const NavMeshAgent* agent = navMeshAgent.Get();
    // A stopping distance of 0.5 counts as arrived from 0.8 on. Without an agent the answer is
    // true, so nothing waits for an arrival that cannot come.
    return !agent || agent->remainingDistance() <= agent->stoppingDistance() + kArriveTolerance;
}

void EnemyStateMachine::AgentSpeedToPatrol() {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(patrolMovementSpeed);
}

void EnemyStateMachine::AgentSpeedToChase() {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(chaseMovementSpeed);
}

void EnemyStateMachine::AgentSpeedToLungeAttack() {
    if (NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(lungeAttackSpeed);
}

void EnemyStateMachine::UpdateMovement() {
    const NavMeshAgent* agent = navMeshAgent.Get();
    // Ground speed: what the walk cycle has to match.
    const Vector3 velocity = agent ? agent->velocity() : Vector3(0);
    // Vertical speed is left out: a velocity of (3, 2, 4) gives 5.
    UpdateMovement(glm::length(Vector2(velocity.x, velocity.z)));
}

void EnemyStateMachine::UpdateMovement(float speed) {
    if (Animator* a = animator.Get()) a->SetFloat(speedHash, speed);
}

// ---- Damage and death ------------------------------------------------------------------------

void EnemyStateMachine::TakeDamage(float damage) {
    // Health is not clamped at zero; with enableDead off it keeps falling and the enemy goes on.
    health -= damage;
    // Once dying has begun (also later, frozen in the null state while the body goes) it never restarts.
    if (health <= 0 && enableDead && !hasDead && currentState_ != &dyingState) SwitchState(dyingState);
}

void EnemyStateMachine::InitializeDying() {
    hasDead = true;
    // Its own position as destination ends the walk in progress.
    SetDestination(transform().position());
    dyingChecker.UpdateTime();
    if (enableRagdoll) EnableRagdoll(true);
}

void EnemyStateMachine::UpdateDying() {
    if (dyingChecker.IsDurationEnd()) Dying();
}

void EnemyStateMachine::Dying() {
    // Leaves the dying state first, so that its update cannot call Dying a second time.
    SwitchState(nullState);
    DisposeBody();
}

void EnemyStateMachine::DisposeBody() {
    // A body already on its way out drops nothing more.
    if (gameObject().IsMarkedForDestroy()) return;
    // The integer range excludes its upper bound, so 0 to 3 out of 0 to 9 gives a drop in four of
    // ten deaths.
    if (!droppedItem.empty() && Random::Range(0, 10) <= 3) {
        const TemplateRef& item =
            droppedItem[static_cast<std::size_t>(Random::Range(0, static_cast<int>(droppedItem.size())))];
        // An empty entry drops nothing and so lowers the chance: with one of two entries empty,
        // 40% becomes 20%.
        if (item) Instantiate(*item, mainScene.Get(), transform().position(), transform().rotation());
    }
    Destroy(&gameObject());
}

void EnemyStateMachine::EnableRagdoll(bool condition) {
    // The standing capsule is on exactly when the ragdoll is off, so the two do not collide with
    // each other.
    if (Collider* collider = characterController.Get()) collider->SetEnabled(!condition);
    // A figure with a ragdoll of its own switches it whole: its limbs, its standing capsule and its
    // animator, and its bones back to their rest pose when it stands again.
    if (Ragdoll* ragdoll = GetComponent<Ragdoll>()) {
        ragdoll->SetRagdollActive(condition);
        return;
    }
    // A running animator would keep writing the bones' poses over the physics.
    if (Animator* a = animator.Get()) a->SetEnabled(!condition);
    for (const Ref<Rigidbody>& rigidbody : ragdollRigidbodies)
        if (Rigidbody* r = rigidbody.Get()) r->SetIsKinematic(!condition);
    for (const Ref<Collider>& collider : ragdollColliders)
        if (Collider* c = collider.Get()) c->SetEnabled(condition);
}

}  // namespace nw::game
