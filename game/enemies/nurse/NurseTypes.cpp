/*
 * Describes both nurses to the content system. The angry one is registered with the ordinary nurse
 * as base and adds no entries of her own.
 */
#include "game/enemies/nurse/NurseTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/nurse/SusterSiskaAngryController.h"
#include "game/enemies/nurse/SusterSiskaController.h"

namespace nw::game {

void RegisterNurseTypes(content::TypeRegistry& types) {
    using S = SusterSiskaController;
    // The stuck checker is exposed through a getter and setter pair, so content sees a plain
    // number of seconds and loading it leaves the rest of the checker untouched.
    types.Component<S>("SusterSiskaController")
        .Base<GlareableEnemyStateMachine>()
        .Field("leftHandForCameraPlacement", &S::leftHandForCameraPlacement)
        .Field("susterSiskaAudioController", &S::susterSiskaAudioController)
        .Property(
            "stuckFillChecker", [](const S& s) { return s.stuckFillChecker.fillRequired; },
            [](S& s, float seconds) { s.stuckFillChecker.fillRequired = seconds; })
        .Field("dissolveShader", &S::dissolveShader)
        .Operation("SwitchStateToTargetLocked", &S::SwitchStateToTargetLocked);
    types.Component<SusterSiskaAngryController>("SusterSiskaAngryController").Base<S>();
}

}  // namespace nw::game
