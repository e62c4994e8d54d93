#pragma once
// Content registration of everything in world/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record ItemData (itemType, ItemCategoryType, stack, dropableObject) that takeable items are
// configured with.
void RegisterWorldTypes(content::TypeRegistry& types);
}  // namespace nw::game
