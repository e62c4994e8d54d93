#pragma once
// Content registration of the scene-change components.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// TransitionManager (with its TransitionData records) and LoadingScreenController.
void RegisterScenesTypes(content::TypeRegistry& types);
}  // namespace nw::game
