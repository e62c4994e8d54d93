#pragma once
// An item lying in the world that the take-item action puts straight into the inventory: a battery,
// a medkit, a key, a story paper. It hands over its record each time it is taken (the player asks
// twice when the inventory accepts it), shows the item's name in the current language while aimed
// at, and glows with the other items near the player.
//
//   {"type": "DropableItemController",
//    "itemData": {"itemType": "Medkit", "ItemCategoryType": "Common", "stack": 1},
//    "mainMeshRenderers": ["Box:MeshRenderer"]}
//
// At creation it moves its object to the layer "Item" (the take-item ray's) and makes its own
// collider a trigger, so the item neither blocks the player nor falls. An item an ItemSpawnerBase
// placed frees its spawn point when taken. The kinds (NoticeDropableItemController and the others)
// add what taking them does.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/shared/contracts/IContextNameable.h"
#include "game/shared/contracts/ITakeable.h"
#include "game/shared/contracts/ItemData.h"
#include "game/world/SpawnPointData.h"

namespace nw::game {

class ItemSpawnerBase;

class DropableItemController : public nw::Component, public ITakeable, public IContextNameable {
public:
    // Configured; dropableObject is set to this object at creation.
    ItemData itemData;
    std::vector<Ref<nw::MeshRenderer>> mainMeshRenderers;
    // The point it occupies and the spawner that placed it; an empty record for an item placed by hand.
    SpawnPointData spawnPointData;
    Ref<ItemSpawnerBase> itemSpawnerBase;
    // Its own collider, taken at creation.
    Ref<nw::Collider> collider;

    void Awake() override;
    void OnDestroy() override;

    // The kinds do their part, then call this for the common work.
    ItemData TakeItem() override;
    ItemType GetItemType() const override { return itemData.itemType; }
    const MaterialList& GetMaterials() const override { return materials_; }
    // The item's name in the current language; its identifier when no text is known.
    std::string ContextName() const override { return GetItemNameInDictionary(); }
    std::string GetItemNameInDictionary() const;
    // The take-item icon shown while the item is aimed at.
    ui::Sprite ReactableImage() const;
    void SetCollider(bool enabled);

private:
    MaterialList materials_;
};

}  // namespace nw::game
