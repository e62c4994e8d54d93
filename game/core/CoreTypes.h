#pragma once
// Content registration of the core managers.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// GameplayManager.
void RegisterCoreTypes(content::TypeRegistry& types);
}  // namespace nw::game
