/*
 * Passes one registry through the four enemy families in turn.
 */
#include "game/enemies/EnemiesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/GlareEnemiesTypes.h"
#include "game/enemies/base/EnemyCoreTypes.h"
#include "game/enemies/doctor/DoctorTypes.h"
#include "game/enemies/nurse/NurseTypes.h"

namespace nw::game {

void RegisterEnemiesTypes(content::TypeRegistry& types) {
    // This call registers EnemyStateMachine, which the glare family names as a base.
    RegisterEnemyCoreTypes(types);
    RegisterGlareEnemyTypes(types);
    RegisterNurseTypes(types);
    RegisterDoctorTypes(types);
}

}  // namespace nw::game
