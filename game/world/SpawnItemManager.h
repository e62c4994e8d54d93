#pragma once
// Distributes the scene's items when it starts: first each important item once, then one common key
// for every common-key door, then a random sprinkling of common items over what is still free. Every
// spawner of the scene has prepared its points by then (the manager starts after them).
//
//   {"type": "SpawnItemManager", "importantItems": ["templates/world/items/exit-key.json"],
//    "commonItems": ["templates/items/battery.json", "templates/items/medkit.json"],
//    "commonKeyItemController": "templates/items/common-key.json"}
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

class ItemSpawnerBase;

class SpawnItemManager : public Singleton<SpawnItemManager> {
public:
    // After the spawners' own start (order 0), which prepares their points.
    static constexpr int kExecutionOrder = 50;

    std::vector<TemplateRef> importantItems;
    std::vector<TemplateRef> commonItems;
    TemplateRef commonKeyItemController;
    // Counted at creation: one per door of the scene that opens with a common key.
    std::int32_t totalCommonKey = 0;
    // Every spawner of the scene, shuffled once at creation.
    std::vector<Ref<ItemSpawnerBase>> itemSpawnerBases;

    void Awake() override;
    void Start() override;

    // The item kind a template makes; none when it makes no takeable item.
    static std::optional<ItemType> ItemTypeOfTemplate(const ObjectTemplate& itemTemplate);

private:
    // The first spawner that has room and takes this kind of item.
    ItemSpawnerBase* FindSpawnerFor(ItemType itemType) const;
    void PlaceOnFirstSpawner(const TemplateRef& itemTemplate);
};

}  // namespace nw::game
