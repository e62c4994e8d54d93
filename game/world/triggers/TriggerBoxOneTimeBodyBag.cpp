/*
 * Hands over the rigid body of the first dropped bag, ignoring later contacts through isTrigger.
 */
#include "game/world/triggers/TriggerBoxOneTimeBodyBag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/contracts/IBodybagable.h"

namespace nw::game {

void TriggerBoxOneTimeBodyBag::TriggerAction(Collider& collider) {
    const IBodybagable* bag = collider.gameObject().GetComponent<IBodybagable>();
    if (!bag || !bag->IsDropped() || isTrigger) return;
    IBodyBagSelector* mortuary = insideMortuaryRoomFlagObject.Get();
    if (!mortuary) return;
    // Set only after the mortuary is found, so a missing one does not use up the spot.
    isTrigger = true;
    mortuary->SelectedObject(bag->GetRigidbody());
}

}  // namespace nw::game
