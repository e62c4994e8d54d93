#pragma once
// Content registration of everything in player/.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// InputManager, MovementController, FlashlightController, PlayerInventoryController and its entries,
// PostProcessingManager; PlayerController (its configured references and colours, and the operations
// buttons, animation events and cutscene signals call).
void RegisterPlayerTypes(content::TypeRegistry& types);
}  // namespace nw::game
