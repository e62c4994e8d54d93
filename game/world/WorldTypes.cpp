#include "game/world/WorldTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/shared/contracts/ItemData.h"
#include "game/world/DropableItemController.h"

namespace nw::game {

void RegisterWorldTypes(content::TypeRegistry& types) {
    types.Record<ItemData>("ItemData")
        .Field("itemType", &ItemData::itemType)
        .Field("ItemCategoryType", &ItemData::ItemCategoryType)
        .Field("stack", &ItemData::stack)
        .Field("dropableObject", &ItemData::dropableObject);
    types.Component<DropableItemController>("DropableItemController")
        .Field("itemData", &DropableItemController::itemData)
        .Field("mainMeshRenderers", &DropableItemController::mainMeshRenderers);
}

}  // namespace nw::game
