#pragma once
// A prop that shows a notice every time it is picked up (MessageManager).
#include "game/shared/TextEnums.h"
#include "game/world/InteractPickupBase.h"

namespace nw::game {

class NoticeInteractPickupBase : public InteractPickupBase {
public:
    MessageStringId messageStringId = MessageStringId::Message_Notice_UseBattery;

    void InitializePickupPhase() override;
};

}  // namespace nw::game
