#pragma once
// Base of every enemy: walks the navigation mesh with its agent, looks for the player, chases,
// attacks, waits, patrols again and dies. The behaviour lives in small state objects that forward to
// the virtual operations below, so each kind of enemy overrides only what it does differently.
//
//   class PasienController : public GlareableEnemyStateMachine {
//       void UpdateAttacking() override;  // its own blow, the rest generic
//   };
//
// Enemies see the player only through ITargetable (a hidden or disabled player is not targetable) and
// hurt it only through TakeDamage. Derived kinds that override UpdateMovement() add
// `using EnemyStateMachine::UpdateMovement;` to keep the overload that takes a speed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/FillChecker.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/states/EnemyBaseState.h"
#include "game/shared/contracts/IDamageable.h"
#include "game/shared/contracts/ITargetable.h"

namespace nw::game {

class InteractDoorBase;
class PlayerController;

class EnemyStateMachine : public nw::Component, public IDamageable {
public:
    // Reach of the door check (the doctor's).
    static constexpr float doorCollideRange = 1;
    static constexpr float defaultDyingDuration = 2;
    // The agent counts as arrived this far beyond its stopping distance.
    static constexpr float kArriveTolerance = 0.3f;
    // A leg towards the player keeps the patrol timer for a whole number of seconds below this.
    static constexpr int kPlayerLegCooldownLimit = 99;
    // WalkAround: a random point this far around the enemy, moved onto the mesh from up to this far.
    static constexpr float kWalkAroundRadius = 15;
    static constexpr float kWalkAroundSampleDistance = 10;

    // ---- Configured ------------------------------------------------------------------------
    // Root of the skeleton; its hierarchy holds the ragdoll's bodies and colliders.
    Ref<Transform> body;
    int detectionRange = 0;       // proximity check radius
    int targetDetectedRange = 0;  // sight check and chase scan radius
    float patrolMovementSpeed = 0;
    float chaseMovementSpeed = 0;
    float lungeAttackSpeed = 0;
    float accelerationSpeed = 8;
    AudioClipRef hitClip;
    // Patrol re-target interval in whole seconds, the upper bound exclusive.
    int minimumCooldownTime = 0;
    int maximumCooldownTime = 0;
    int waitingPatrolCooldownTime = 0;
    float attackingRange = 1;
    float attackingStanceRange = 1;
    // One attack: the blow can land from attackOnTime until attackOffTime; it ends at attackingCooldown.
    float attackingCooldown = 2;
    float attackOnTime = 1;
    float attackOffTime = 1.5f;
    Ref<Animator> animator;
    float health = 0;
    bool enableRagdoll = false;
    bool enableDead = false;
    // Counts patrol legs; when full the next leg goes towards the player.
    FillChecker fillToPlayerChecker;
    // Candidates for the item left behind on death.
    std::vector<TemplateRef> droppedItem;
    // Minimum interval between two doors this enemy opens.
    TimeChecker forceOpenDoorChecker;
    // Full width of the field of view, degrees.
    float degreeSight = 90;

    // ---- Run time --------------------------------------------------------------------------
    Ref<NavMeshAgent> navMeshAgent;
    // The character's own collider (the capsule the player bumps into).
    Ref<Collider> characterController;
    int speedHash = 0;
    int attackingHash = 0;

    PatrolState patrolState;
    TargetDetectedState targetDetectedState;
    AttackingTargetState attackingTargetState;
    WaitingToPatrolState waitingToPatrolState;
    NullState nullState;
    DyingState dyingState;

    Vector3 lastCoordinates{0, 0, 0};
    double lastAttackingTime = 0;
    std::int32_t playerMask = 0;
    std::int32_t targetableRaycastOfEnemyMask = 0;
    std::int32_t doorMask = 0;
    Ref<Transform> mainScene;
    // The player being attacked; empty until an attack or a choke starts.
    Ref<PlayerController> target;
    double lastWaitingToPatrolTime = 0;
    TimeChecker dyingChecker;
    TimeChecker attackingDurationChecker;
    TimeChecker attackingOnChecker;
    TimeChecker attackingOffChecker;
    TimeChecker recoordinateTimeChecker;
    bool isWasDamagingTarget = false;
    bool hasDead = false;
    Ref<AudioSource> hitSource;
    std::vector<Ref<Rigidbody>> ragdollRigidbodies;
    std::vector<Ref<Collider>> ragdollColliders;

    EnemyBaseState* currentState() const { return currentState_; }

    // ---- Overridable, in slot order -----------------------------------------------------------
    void TakeDamage(float damage) override;
    virtual float attackingDamage() const { return 5; }
    void Awake() override;
    void Start() override;
    virtual void FirstState();
    void Update() override;
    // "Speed" from the agent's velocity.
    virtual void UpdateMovement();
    virtual void TargetFound(ITargetable& targetable);
    virtual void InitializePatrol();
    virtual void UpdatePatrol();
    virtual void UpdateMovementAndCheckTarget();
    virtual void NextPatrolCoordinate();
    virtual void WalkAround();
    virtual void CheckOpenableDoor();
    virtual void OpenDoor(InteractDoorBase& door);
    virtual void InitializeTargetDetected();
    virtual void TargetAttacking();
    virtual void UpdateTargetDetected();
    virtual void InitializeAttacking();
    virtual void UpdateAttacking();
    virtual void AttackingTarget();
    virtual void TransitionOutAttackingTarget();
    virtual void TargetHitAudio();
    virtual void InitializeWaitingToPatrolState();
    virtual void UpdateWaitingToPatrolState();
    virtual void InitializeDying();
    virtual void Dying();

    // ---- Operations every enemy offers -------------------------------------------------------
    // The current state's exit, then EnteringState.
    void SwitchState(EnemyBaseState& state);
    // Makes `state` current and enters it, without an exit of the previous one.
    void EnteringState(EnemyBaseState& state);
    void SetPriorityAgent(int priority);
    // "Speed" set directly (the doctor, the cadaver).
    void UpdateMovement(float speed);
    bool IsAgentPathPartial() const;
    // The last corner of the current path; `expectedLocation` when the path has fewer than two.
    Vector3 GetNearestPathPartial(const Vector3& expectedLocation) const;
    bool IsAgentArrive() const;
    void AgentSpeedToPatrol();
    void AgentSpeedToChase();
    void AgentSpeedToLungeAttack();

    // Building blocks for the kinds.
    void CheckOverlapSphere();
    void CheckOnSight();
    void RandomCoordinate();
    void PlayerCoordinate();
    void PointPosition(const Vector3& point);
    void UpdateDying();
    void DisposeBody();
    void EnableRagdoll(bool condition);

protected:
    // The first frame's lookups: the story manager's masks, the scene's parent for spawned objects
    // and the source of hitClip.
    void TakeSceneReferences();

    // The agent's destination, when it has an agent.
    void SetDestination(const Vector3& point);
    // Fills overlapResults_ with the colliders on `mask` within `radius` of the enemy.
    void OverlapAround(float radius, std::int32_t mask);

    // True when overlapResults_[index] is the nearest of them (the first on ties).
    bool IsNearestOverlap(std::size_t index) const;

    // Reused by the per-frame scans so that they allocate nothing.
    std::vector<Ref<Collider>> overlapResults_;

private:
    EnemyBaseState* currentState_ = nullptr;
};

}  // namespace nw::game
