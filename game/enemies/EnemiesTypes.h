#pragma once
// Content registration of the enemies' components: one call per family (the machine core and its
// managers, the glare-sensitive enemies, the nurse, the doctor).
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterEnemiesTypes(content::TypeRegistry& types);
}  // namespace nw::game
