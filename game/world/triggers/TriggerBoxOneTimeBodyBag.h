#pragma once
// The mortuary's delivery spot: the first body bag put down inside it is handed to the mortuary,
// which judges it by its mass; the spot stays but takes no second bag. A bag still carried, or one
// never carried, is not delivered.
#include "engine/core/Ref.h"
#include "game/world/triggers/IBodyBagSelector.h"
#include "game/world/triggers/TriggerBoxBase.h"

namespace nw::game {

class TriggerBoxOneTimeBodyBag : public TriggerBoxSwitchBase {
public:
    // Configured.
    Ref<IBodyBagSelector> insideMortuaryRoomFlagObject;

    void TriggerAction(Collider& collider) override;
};

}  // namespace nw::game
