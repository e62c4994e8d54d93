/*
 * Offers a dropped bottle to the laboratory, with the timer set from the laboratory's own
 * duration. Stay contacts repeat the offer, so a bottle refused while the timer runs can be taken
 * later without being moved.
 */
#include "game/world/triggers/TriggerBoxMixingChemical.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/InteractPickupChemicalBase.h"

namespace nw::game {

void TriggerBoxMixingChemical::Awake() {
    TriggerBoxBase::Awake();
    if (const IMixingChemicalValidator* laboratory = insideLaboratoryFlagObject.Get())
        mixingChecker.duration = laboratory->MixingDuration();
    else
        Log::Warning(DebugName() + ": no laboratory to hand the chemicals to");
}

void TriggerBoxMixingChemical::TriggerAction(Collider& collider) {
    InteractPickupChemicalBase* bottle = collider.gameObject().GetComponent<InteractPickupChemicalBase>();
    if (!bottle || bottle->pickupPhase != PickupPhase::Droped) return;
    IMixingChemicalValidator* laboratory = insideLaboratoryFlagObject.Get();
    // The laboratory is tested first, so the timer is not consulted when there is nobody to
    // receive the bottle.
    if (!laboratory || !mixingChecker.IsUpdatingTime()) return;
    laboratory->Validate(*bottle);
}

}  // namespace nw::game
