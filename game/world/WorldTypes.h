#pragma once
// Content registration of everything in world/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record ItemData (itemType, ItemCategoryType, stack, dropableObject) and the takeable item
// DropableItemController (itemData, mainMeshRenderers) configured with it; the pick-up props (the
// InteractPickupBase fields and FreezePositionPoint; InteractUIPickupBase, NoticeInteractPickupBase,
// NoticeInteractUIPickupBase, NoticeInteractUIJumpscarePickupBase, InteractPickupBodyBagBase,
// InteractPickupChemicalBase); the inspect objects (InteractInspectBase,
// InteractPlayableIncludePlayerInspect) and ReactableController. A UI pick-up's "spriteTexture" names a
// generated picture.
void RegisterWorldTypes(content::TypeRegistry& types);
}  // namespace nw::game
