/*
 * Gives takeable items side effects that happen on being taken. Each TakeItem does its own work
 * first, then calls its parent, so control passes through the notice and ends in
 * DropableItemController::TakeItem, whose ItemData is returned unchanged. A missing manager skips
 * its effect but does not stop the taking.
 */
#include "game/world/NoticeDropableItemController.h"

#include "engine/core/Log.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

ItemData NoticeDropableItemController::TakeItem() {
    PopMessage();
    return DropableItemController::TakeItem();
}

void NoticeDropableItemController::PopMessage() {
    if (MessageManager* messages = MessageManager::Instance())
        messages->PopMessage(messageStringId);
    else
        Log::Warning(DebugName() + ": no MessageManager in the scene for its notice");
}

ItemData FlashlightDropableItemController::TakeItem() {
    if (DataManager* data = DataManager::Instance())
        data->SetActiveConditionFlag(ConditionFlagType::FlashlightExisted);
    return NoticeDropableItemController::TakeItem();
}

void NoticeDropableItemEnableObjectController::Awake() {
    DropableItemController::Awake();
    for (const Ref<GameObject>& object : enableGameObjects)
        if (object) object->SetActive(false);
}

ItemData NoticeDropableItemEnableObjectController::TakeItem() {
    for (const Ref<GameObject>& object : enableGameObjects)
        if (object) object->SetActive(true);
    return NoticeDropableItemController::TakeItem();
}

ItemData NoticeDropableItemCheckRequireItemAndModificationGameObjectController::TakeItem() {
    const DataManager* data = DataManager::Instance();
    // Without a DataManager the scene stays as it is, but the notice and the item still follow.
    if (data && data->CheckExistedRequireItemsInCurrentFlag()) {
        // Disabling comes first, so an object named in both lists ends up enabled.
        gameObjectsModifier.DisableGameObjects();
        gameObjectsModifier.EnableGameObjects();
    }
    return NoticeDropableItemController::TakeItem();
}

}  // namespace nw::game
