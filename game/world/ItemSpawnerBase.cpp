/*
 * Places items on a spawner's points and keeps track of which points are taken. Start builds the
 * point list, gives the points their UIDs and then places preAddItems; AddItem and FillItem place
 * more later. A placed item gets a link back to the spawner and its point's data, and
 * UnsubscribeDropableItem uses the UID in that data to free the point again.
 */
#include "game/world/ItemSpawnerBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/RandomHelper.h"
#include "game/core/StringHelper.h"
#include "game/world/DropableItemController.h"
#include "game/world/ItemPoint.h"

namespace nw::game {

void ItemSpawnerBase::Start() {
    if (automaticItemPoint) GetAllPointHelper();
    // Comes before any placement: FillUid marks every point free, and each item must receive its
    // point's final UID.
    FillUid();
    for (SpawnPointData& point : spawnPointDatas)
        if (Transform* at = point.spawnPoint.Get()) at->gameObject().SetName("Spawner");
    // Stops at the first refusal, since no point is freed during this loop and later items would
    // be refused too.
    for (const TemplateRef& item : preAddItems)
        if (!AddItem(item)) break;
}

DropableItemController* ItemSpawnerBase::AddItem(const TemplateRef& itemTemplate, SpawnPointData& point) {
    Transform* at = point.spawnPoint.Get();
    if (!itemTemplate || !at) {
        Log::Error(DebugName() + ": no template or no spawn point to place an item on");
        return nullptr;
    }
    point.isPointUsed = true;
    GameObject& copy = nw::Instantiate(*itemTemplate, at);
    auto* item = copy.GetComponent<DropableItemController>();
    if (!item) {
        Log::Error(DebugName() + ": template " + std::string(itemTemplate->templateName()) +
                   " makes no DropableItemController");
        return nullptr;
    }
    item->itemSpawnerBase = this;
    item->spawnPointData = point;
    dropableItemControllers.emplace_back(item);
    return item;
}

bool ItemSpawnerBase::AddItem(const TemplateRef& itemTemplate) {
    std::vector<SpawnPointData*> free = FreePoints();
    if (free.empty()) {
        Log::Error(DebugName() + ": every spawn point is used; " +
                   (itemTemplate ? std::string(itemTemplate->templateName()) : "the item") +
                   " is not placed");
        return false;
    }
    // The empty list was ruled out above, so there is at least one index to draw.
    AddItem(itemTemplate,
            *free[static_cast<std::size_t>(RandomHelper::Range(static_cast<int>(free.size())))]);
    return true;
}

void ItemSpawnerBase::FillItem(const std::vector<TemplateRef>& templates) {
    if (templates.empty()) return;
    // Each free point rolls separately, so 10 free points get 4.5 items on average. The pointers
    // lead into spawnPointDatas, which must not grow or shrink during the loop.
    for (SpawnPointData* point : FreePoints())
        if (RandomHelper::IsRateUp()) AddItem(RandomHelper::GetRandomElement(templates), *point);
}

void ItemSpawnerBase::UnsubscribeDropableItem(const DropableItemController& item) {
    for (SpawnPointData& point : spawnPointDatas)
        if (point.UID == item.spawnPointData.UID) point.isPointUsed = false;
    // Also sweeps out references whose item no longer exists.
    std::erase_if(dropableItemControllers, [&](const Ref<DropableItemController>& placed) {
        return !placed || placed.Get() == &item;
    });
}

bool ItemSpawnerBase::IsSpawnFull() const {
    // A spawner with no points counts as full, because all_of is true for an empty range.
    return std::all_of(spawnPointDatas.begin(), spawnPointDatas.end(),
                       [](const SpawnPointData& point) { return point.isPointUsed; });
}

bool ItemSpawnerBase::IsAllowed(ItemType itemType) const {
    // An empty allowedItemTypes allows nothing.
    return std::find(allowedItemTypes.begin(), allowedItemTypes.end(), itemType) != allowedItemTypes.end();
}

void ItemSpawnerBase::GetAllPointHelper() {
    spawnPointDatas.clear();
    for (ItemPoint* marker : gameObject().GetComponentsInChildren<ItemPoint>(true))
        spawnPointDatas.push_back(SpawnPointData{&marker->transform(), false, {}});
}

void ItemSpawnerBase::FillUid() {
    for (SpawnPointData& point : spawnPointDatas) {
        // Overwrites any UID and isPointUsed value that content supplied.
        point.UID = StringHelper::GenerateUid();
        point.isPointUsed = false;
    }
}

std::vector<SpawnPointData*> ItemSpawnerBase::FreePoints() {
    std::vector<SpawnPointData*> free;
    for (SpawnPointData& point : spawnPointDatas)
        if (!point.isPointUsed) free.push_back(&point);
    return free;
}

}  // namespace nw::game
