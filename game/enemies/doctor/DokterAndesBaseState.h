#pragma once
// The doctor's own states. The base keeps the doctor it was entered with; his chase runs his own scan
// every frame and, unlike the generic chase, neither falls back to patrol on a partial path (he heads
// for a door instead) nor changes his speed on entry.
//
//   doctor.SwitchState(doctor.dokterAndesTargetDetectedState);
#include "engine/core/Ref.h"
#include "game/enemies/states/EnemyBaseState.h"

namespace nw::game {

class DokterAndesController;

class DokterAndesBaseState : public EnemyBaseState {
public:
    void EnterState(EnemyStateMachine& machine) override;

    Ref<DokterAndesController> dokterState;
};

class DokterAndesTargetDetectedState final : public DokterAndesBaseState {
public:
    void UpdateState(EnemyStateMachine& machine) override;
};

}  // namespace nw::game
