/*
 * Sets the EndingExited condition whenever its record is asked for, then returns the common item
 * record.
 */
#include "game/world/ExitKeyDropableItemController.h"

#include "game/story/DataManager.h"

namespace nw::game {

ItemData ExitKeyDropableItemController::TakeItem() {
    if (DataManager* data = DataManager::Instance())
        data->SetActiveConditionFlag(ConditionFlagType::EndingExited);
    return DropableItemController::TakeItem();
}

}  // namespace nw::game
