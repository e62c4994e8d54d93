#pragma once
// A place that holds takeable items: a shelf, a cabinet, a drawer. At its start it prepares its spawn
// points (collected from its ItemPoint markers when automaticItemPoint), gives each a fresh UID and
// places its preAddItems; the scene's SpawnItemManager then distributes the rest.
//
//   {"type": "ItemSpawnerBase", "automaticItemPoint": true,
//    "allowedItemTypes": ["CommonKey", "Battery"], "preAddItems": ["templates/items/medkit.json"]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/shared/ItemEnums.h"
#include "game/world/SpawnPointData.h"

namespace nw::game {

class DropableItemController;

class ItemSpawnerBase : public nw::Component {
public:
    std::vector<SpawnPointData> spawnPointDatas;
    std::vector<ItemType> allowedItemTypes;
    bool automaticItemPoint = false;
    std::vector<Ref<DropableItemController>> dropableItemControllers;
    std::vector<TemplateRef> preAddItems;

    void Start() override;

    // A copy of `itemTemplate` on the given point; the copy, or null when the template makes no item.
    virtual DropableItemController* AddItem(const TemplateRef& itemTemplate, SpawnPointData& point);
    // A copy on a free point chosen at random; false (an error line, nothing placed) when full.
    bool AddItem(const TemplateRef& itemTemplate);
    // Every free point, in order, gets a random one of `templates` with a chance of 45 in 100.
    void FillItem(const std::vector<TemplateRef>& templates);
    // Forgets a taken item and frees its point (never refilled during the scene).
    void UnsubscribeDropableItem(const DropableItemController& item);

    bool IsSpawnFull() const;
    bool IsAllowed(ItemType itemType) const;
    // Replaces the points by one per ItemPoint on this object and its children, in hierarchy order.
    void GetAllPointHelper();
    // A fresh UID for every point, all of them free.
    void FillUid();

private:
    std::vector<SpawnPointData*> FreePoints();
};

}  // namespace nw::game
