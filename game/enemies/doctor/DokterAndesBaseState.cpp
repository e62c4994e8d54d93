/*
 * Ties the doctor's states to his controller: entry stores him as his own type, and the chase
 * state's update forwards to his scan. Entered with another kind of enemy, the reference is empty
 * and the update does nothing.
 */
#include "game/enemies/doctor/DokterAndesBaseState.h"

#include "game/enemies/doctor/DokterAndesController.h"

namespace nw::game {

void DokterAndesBaseState::EnterState(EnemyStateMachine& machine) {
    dokterState = dynamic_cast<DokterAndesController*>(&machine);
}

void DokterAndesTargetDetectedState::UpdateState(EnemyStateMachine& machine) {
    (void)machine;
    if (DokterAndesController* dokter = dokterState.Get()) dokter->UpdateTargetDetected();
}

}  // namespace nw::game
