#pragma once
// Takeable items that show a notice when taken, and their kinds: the flashlight (the story learns the
// player has one), an item that reveals objects, and an item that changes the scene once the player
// holds everything the current story step asks for.
//
//   {"type": "NoticeDropableItemCheckRequireItemAndModificationGameObjectController",
//    "itemData": {"itemType": "FragmentC", "ItemCategoryType": "Important", "stack": 1},
//    "messageStringId": "Message_Notice_GetFragment",
//    "gameObjectsModifier": {"enableGameObjects": ["Door/Open"], "disableGameObjects": ["Door/Shut"]}}
//
// Taking asks twice when the inventory accepts the item, so each effect bears repeating; the
// require-items check sees the taken item on the second ask.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameObjectsModifier.h"
#include "game/shared/TextEnums.h"
#include "game/world/DropableItemController.h"

namespace nw::game {

class NoticeDropableItemController : public DropableItemController {
public:
    MessageStringId messageStringId = MessageStringId::Message_Notice_UseBattery;

    ItemData TakeItem() override;
    virtual void PopMessage();
};

class FlashlightDropableItemController : public NoticeDropableItemController {
public:
    ItemData TakeItem() override;
};

class NoticeDropableItemEnableObjectController : public NoticeDropableItemController {
public:
    // Hidden at creation, shown once the item is taken.
    std::vector<Ref<GameObject>> enableGameObjects;

    void Awake() override;
    ItemData TakeItem() override;
};

class NoticeDropableItemCheckRequireItemAndModificationGameObjectController
    : public NoticeDropableItemController {
public:
    GameObjectsModifier gameObjectsModifier;

    ItemData TakeItem() override;
};

}  // namespace nw::game
