#include "game/enemies/EnemiesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/GlareEnemiesTypes.h"
#include "game/enemies/base/EnemyCoreTypes.h"

namespace nw::game {

void RegisterEnemiesTypes(content::TypeRegistry& types) {
    RegisterEnemyCoreTypes(types);
    RegisterGlareEnemyTypes(types);
}

}  // namespace nw::game
