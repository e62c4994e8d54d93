/*
 * Switches the story to triggerFlag before the base class hands over the item; without a
 * DataManager, the item is still taken.
 */
#include "game/world/InteractTriggerFlagDropableItemController.h"

#include "game/story/DataManager.h"

namespace nw::game {

ItemData InteractTriggerFlagDropableItemController::TakeItem() {
    if (DataManager* data = DataManager::Instance()) data->SwitchFlag(triggerFlag, false);
    return DropableItemController::TakeItem();
}

}  // namespace nw::game
