#pragma once
// Content registration of the save-store components.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// PlayerPrefsManager (savingObject).
void RegisterPersistenceTypes(content::TypeRegistry& types);
}  // namespace nw::game
