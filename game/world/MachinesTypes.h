#pragma once
// Content registration of the power puzzle and the exits: the electrical panel, the power switch, the
// generator and its repair object (with ProcedureUsingItem, PointLocation and GameObjectsModifier
// records), the lift buttons and EndingPathController, the cutscene interactable, the flag triggers and
// the second-floor lift's story object.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterMachinesTypes(content::TypeRegistry& types);
}  // namespace nw::game
