#include "game/world/WorldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/shared/contracts/ItemData.h"

namespace nw::game {

void RegisterWorldTypes(content::TypeRegistry& types) {
    types.Record<ItemData>("ItemData")
        .Field("itemType", &ItemData::itemType)
        .Field("ItemCategoryType", &ItemData::ItemCategoryType)
        .Field("stack", &ItemData::stack)
        .Field("dropableObject", &ItemData::dropableObject);
}

}  // namespace nw::game
