#pragma once
// Stand-in for the player controller, written alongside it: only what the pick-up and inspect
// objects call on the player (the carried and inspected object, the on-screen picture of a carried
// paper). The controller itself replaces this header.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace nw::game {

class InteractInspectBase;
class InteractPickupBase;

class PlayerController : public nw::Component {
public:
    Ref<ui::Image> pickupUIImage;
    Ref<InteractPickupBase> pickingObject;
    Ref<InteractInspectBase> inspectingObject;

    void InteractPickupPlayer(Ref<InteractPickupBase> objectToPick) { pickingObject = objectToPick; }
    void InteractInspectPlayer(Ref<InteractInspectBase> objectToInspect) {
        inspectingObject = objectToInspect;
    }
};

}  // namespace nw::game
