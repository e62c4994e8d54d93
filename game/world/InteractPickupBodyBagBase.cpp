/*
 * Adds an animator flag to the carried prop: lifting and putting down set the bool hashed in Awake
 * before the phase changes.
 */
#include "game/world/InteractPickupBodyBagBase.h"

namespace nw::game {

void InteractPickupBodyBagBase::Awake() {
    // Overwrites any configured name, so a bag cannot be shown as another prop.
    objectPickableStringId = ObjectPickable::SmallBodyBag;
    pickHash = Animator::StringToHash("Pick");
    if (!animator) animator = GetComponent<Animator>();
    InteractPickupBase::Awake();
}

Ref<Rigidbody> InteractPickupBodyBagBase::GetRigidbody() const { return rigidbody; }

void InteractPickupBodyBagBase::DropToPickup(Ref<PlayerController> playerController) {
    if (Animator* bag = animator.Get()) bag->SetBool(pickHash, false);
    InteractPickupBase::DropToPickup(playerController);
}

void InteractPickupBodyBagBase::PickupToDrop(Ref<PlayerController>) {
    if (Animator* bag = animator.Get()) bag->SetBool(pickHash, true);
    SwitchPhase(*interactDropedPhase);
}

}  // namespace nw::game
