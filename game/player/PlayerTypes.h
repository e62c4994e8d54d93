#pragma once
// Content registration of everything in player/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// InputManager, MovementController, FlashlightController, PlayerInventoryController and its entries,
// PostProcessingManager.
void RegisterPlayerTypes(content::TypeRegistry& types);
}  // namespace nw::game
