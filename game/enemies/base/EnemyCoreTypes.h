#pragma once
// Content registration of the enemy machine core: EnemyStateMachine, the patrol and spawn managers and
// their records, the enemy audio controllers and the collider helper.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
void RegisterEnemyCoreTypes(content::TypeRegistry& types);
}  // namespace nw::game
