#include "game/enemies/EnemiesTypes.h"

#include "engine/content/TypeRegistry.h"

namespace nw::game {

void RegisterEnemiesTypes(content::TypeRegistry& types) {
    (void)types;
}

}  // namespace nw::game
