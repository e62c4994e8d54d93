#pragma once
// The nurse's own states: the scream before the chase, the lunge, the choke, the kill and the release.
// The base keeps the nurse it was entered with; each state forwards to her.
//
//   nurse.SwitchState(nurse.susterSiskaChokeTargetState);
#include "engine/core/Ref.h"
#include "game/enemies/states/EnemyBaseState.h"

namespace nw::game {

class SusterSiskaController;

class SusterSiskaBaseState : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;

    Ref<SusterSiskaController> susterState;
};

// She stops and screams; after the scream the generic chase begins.
class SusterSiskaPrepareTargetLockedState final : public SusterSiskaBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// The lunge at the player; a partial path sends her back to patrol first.
class SusterSiskaPrepareToChokeState final : public SusterSiskaBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

// The player held in her hand: the struggle, the damage ticks and the dying test, in this order.
class SusterSiskaChokeTargetState final : public SusterSiskaBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

class SusterSiskaKillingTargetState final : public SusterSiskaBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

class SusterSiskaReleaseTargetState final : public SusterSiskaBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;
    void UpdateState(EnemyStateMachine& machine) override;
};

}  // namespace nw::game
