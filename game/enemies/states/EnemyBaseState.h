#pragma once
// The enemies' state objects. They hold no data: each forwards its entry and per-frame step to the
// machine that runs it, so one instance per machine serves every enemy kind, and a kind changes its
// behaviour by overriding the machine's operations rather than the states.
//
//   machine.SwitchState(machine.patrolState);  // old ExitState, new EnterState, then current

namespace nw::game {

class EnemyStateMachine;

class EnemyBaseState {
public:
    virtual ~EnemyBaseState() = default;

    virtual void EnterState(EnemyStateMachine& machine) = 0;
    virtual void UpdateState(EnemyStateMachine& machine) = 0;
    virtual void ExitState(EnemyStateMachine& machine) { (void)machine; }
};

// Walks from patrol point to patrol point, looking for the player.
class PatrolState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// Chases the player; gives up to patrol when the player cannot be reached.
class TargetDetectedState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// One attack: wind-up, the window in which the blow lands, recovery.
class AttackingTargetState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// Lingers where the player was last seen before patrolling again.
class WaitingToPatrolState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// Falls (or collapses as a ragdoll), then the body is disposed of.
class DyingState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// Does nothing: freezes the enemy while a timed sequence of its own moves it.
class NullState final : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override { (void)machine; }
    void UpdateState(EnemyStateMachine& machine) override { (void)machine; }
};

}  // namespace nw::game
