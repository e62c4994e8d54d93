#pragma once
// An inventory item lying in the world. TakeItem runs the item's reaction each time it is asked (the
// player asks twice when the inventory accepts the item), so reactions must bear repeating.
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/ItemData.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw::game {

class ITakeable {
public:
    virtual ~ITakeable() = default;

    virtual ItemData TakeItem() = 0;
    virtual ItemType GetItemType() const = 0;
    // The object's own list, read every frame by the highlight: kept by the object, not built per call.
    virtual const MaterialList& GetMaterials() const = 0;
};

}  // namespace nw::game
