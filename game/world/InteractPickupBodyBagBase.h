#pragma once
// A small body bag the player carries to the scale: always named SmallBodyBag, its animator's "Pick"
// flag false while carried and true once put down; a drop zone takes its rigid body (IBodybagable).
#include "engine/animation/Animator.h"
#include "game/shared/contracts/IBodybagable.h"
#include "game/world/InteractPickupBase.h"

namespace nw::game {

class InteractPickupBodyBagBase : public InteractPickupBase, public IBodybagable {
public:
    // Configured; the animator on the bag's own object when not set.
    Ref<Animator> animator;
    int pickHash = 0;

    void Awake() override;
    Ref<Rigidbody> GetRigidbody() const override;
    // Answers IPickable and IBodybagable alike.
    bool IsDropped() const override { return InteractPickupBase::IsDropped(); }
    void DropToPickup(Ref<PlayerController> playerController) override;
    void PickupToDrop(Ref<PlayerController> playerController) override;
};

}  // namespace nw::game
