/*
 * Judges the bottles handed to Validate one at a time against a running index into
 * procedureChemicals. Validate claims a bottle and starts the Mixing sequence, which holds it,
 * waits out the animation and only then compares its chemical with currentChemical. Validate and
 * the sequence share isMixing and isFinished, so one bottle at most is in progress.
 */
#include "game/world/flags/InsideLaboratoryFlagObject.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/InteractPickupChemicalBase.h"

namespace nw::game {

void InsideLaboratoryFlagObject::Awake() {
    const auto index = static_cast<std::size_t>(currentIndexOfProcedure);
    // An empty list fails this test even at index 0, and currentChemical then keeps the value it
    // had.
    if (currentIndexOfProcedure >= 0 && index < procedureChemicals.size())
        currentChemical = procedureChemicals[index].objectPickable;
    else
        Log::Warning(DebugName() + ": no chemical to expect");
    mixingDuration = MixingDuration();
}

float InsideLaboratoryFlagObject::MixingDuration() const {
    const AnimationPlayer* animation = mixingChemicalAnimation.Get();
    // A missing animation, or one of zero length, falls back to the configured seconds.
    if (animation && animation->length() > 0) return animation->length();
    return mixingDuration;
}

void InsideLaboratoryFlagObject::Validate(Ref<InteractPickupChemicalBase> bottle) {
    InteractPickupChemicalBase* taken = bottle.Get();
    if (!taken || isFinished || isMixing) return;
    taken->pickupPhase = PickupPhase::Unpickable;
    // Set before the sequence starts, so a second Validate during the wait returns at the check
    // above.
    isMixing = true;
    StartSequence(Mixing(bottle));
}

Sequence InsideLaboratoryFlagObject::Mixing(Ref<InteractPickupChemicalBase> bottle) {
    if (InteractPickupChemicalBase* taken = bottle.Get()) {
        // It rests in the holder, not on the physics.
        if (Rigidbody* body = taken->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
        if (Transform* holder = itemChemicalHolder.Get()) {
            taken->transform().SetParent(holder, false);
            taken->transform().SetLocalPosition(Vector3(0, 0, 0));
            taken->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
    }
    if (AnimationPlayer* animation = mixingChemicalAnimation.Get()) animation->Play();
    co_await WaitSeconds(mixingDuration);
    isMixing = false;

    // Looked up again because the bottle may have gone during the wait; the index then stays put
    // and the next bottle is judged against the same chemical.
    const InteractPickupChemicalBase* taken = bottle.Get();
    if (!taken || isFinished) co_return;
    if (taken->objectPickableStringId != currentChemical) {
        isFinished = true;
        PlayOutcome(failedCinematic, &FlagObjectBase::KillPlayer);
        co_return;
    }
    ++currentIndexOfProcedure;
    const auto index = static_cast<std::size_t>(currentIndexOfProcedure);
    // With three entries, the third right bottle moves the index from 2 to 3, which equals the
    // size and ends the step.
    if (index >= procedureChemicals.size()) {
        isFinished = true;
        PlayOutcome(successCinematic, &FlagObjectBase::AdvanceStory);
        co_return;
    }
    currentChemical = procedureChemicals[index].objectPickable;
}

}  // namespace nw::game
