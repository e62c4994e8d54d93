/*
 * Moves a prop into a phase by stamping the phase's value on it and then calling the prop's
 * matching entry method.
 */
#include "game/world/InteractPhaseBase.h"

#include "game/world/InteractPickupBase.h"

namespace nw::game {

void InteractPhaseBase::InitializePhase() {
    InteractPickupBase* pickup = interactPickupBase.Get();
    if (!pickup) return;
    // Written before Initialize, so the prop's entry work already sees the new phase.
    pickup->pickupPhase = GetPickupPhase();
    Initialize();
}

void InteractInitializePhase::Initialize() {
    if (InteractPickupBase* pickup = interactPickupBase.Get()) pickup->InitializeInitialPhase();
}

void InteractDropedPhase::Initialize() {
    if (InteractPickupBase* pickup = interactPickupBase.Get()) pickup->InitializeDropedPhase();
}

void InteractPickedPhase::Initialize() {
    if (InteractPickupBase* pickup = interactPickupBase.Get()) pickup->InitializePickupPhase();
}

}  // namespace nw::game
