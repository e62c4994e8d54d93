#pragma once
// Content registration of everything in world/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// The record ItemData (itemType, ItemCategoryType, stack, dropableObject) that takeable items are
// configured with; the pick-up props (the InteractPickupBase fields and FreezePositionPoint;
// InteractUIPickupBase, NoticeInteractPickupBase, NoticeInteractUIPickupBase,
// NoticeInteractUIJumpscarePickupBase, InteractPickupBodyBagBase, InteractPickupChemicalBase); the
// inspect objects (InteractInspectBase, InteractPlayableIncludePlayerInspect) and ReactableController.
// A UI pick-up's "spriteTexture" names a generated picture.
void RegisterWorldTypes(content::TypeRegistry& types);
}  // namespace nw::game
