#pragma once
// Content registration of everything in world/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record ItemData (itemType, ItemCategoryType, stack, dropableObject) and the takeable item
// DropableItemController (itemData, mainMeshRenderers) configured with it.
void RegisterWorldTypes(content::TypeRegistry& types);
}  // namespace nw::game
