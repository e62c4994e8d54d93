#pragma once
// An item whose taking moves the story to triggerFlag, leaving the player where it stands.
#include "game/shared/StoryEnums.h"
#include "game/world/DropableItemController.h"

namespace nw::game {

class InteractTriggerFlagDropableItemController : public DropableItemController {
public:
    MemoFlag triggerFlag = MemoFlag::WakeUpAndOpenUGDDoor;

    ItemData TakeItem() override;
};

}  // namespace nw::game
