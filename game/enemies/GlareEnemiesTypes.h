#pragma once
// Content registration of the glare-sensitive enemies: their bases, the patient and the cadaver.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterGlareEnemyTypes(content::TypeRegistry& types);
}  // namespace nw::game
