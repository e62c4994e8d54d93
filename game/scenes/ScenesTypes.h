#pragma once
// Content registration of the scene-change components.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// TransitionManager.
void RegisterScenesTypes(content::TypeRegistry& types);
}  // namespace nw::game
