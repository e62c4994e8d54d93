/*
 * Lets content create the doctor by name and set the template of his copy, on top of the fields of
 * the generic enemy.
 */
#include "game/enemies/doctor/DoctorTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/doctor/DokterAndesController.h"

namespace nw::game {

void RegisterDoctorTypes(content::TypeRegistry& types) {
    types.Component<DokterAndesController>("DokterAndesController")
        .Base<EnemyStateMachine>()
        .Field("dokterCloneObject", &DokterAndesController::dokterCloneObject);
}

}  // namespace nw::game
