#include "game/enemies/EnemiesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/GlareEnemiesTypes.h"
#include "game/enemies/base/EnemyCoreTypes.h"
#include "game/enemies/doctor/DoctorTypes.h"

namespace nw::game {

void RegisterEnemiesTypes(content::TypeRegistry& types) {
    RegisterEnemyCoreTypes(types);
    RegisterGlareEnemyTypes(types);
    RegisterDoctorTypes(types);
}

}  // namespace nw::game
