/*
 * Registers a chain of enemy types from the general to the particular. GlareableEnemyStateMachine
 * sits on EnemyStateMachine, the damage-over-time machine sits on that, and the patient and the
 * cadaver both sit on the damage-over-time machine. Each entry names its direct base only.
 */
#include "game/enemies/GlareEnemiesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/ClipField.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"
#include "game/enemies/base/GlareableTakeDamageOvertimeEnemyStateMachine.h"
#include "game/enemies/cadaver/KadaverController.h"
#include "game/enemies/patient/PasienController.h"

namespace nw::game {

void RegisterGlareEnemyTypes(content::TypeRegistry& types) {
    types.Component<GlareableEnemyStateMachine>("GlareableEnemyStateMachine").Base<EnemyStateMachine>();
    // dissolveShader is bound here, on the base that the patient and the cadaver share, and
    // neither of them binds it again.
    types
        .Component<GlareableTakeDamageOvertimeEnemyStateMachine>(
            "GlareableTakeDamageOvertimeEnemyStateMachine")
        .Base<GlareableEnemyStateMachine>()
        .Field("dissolveShader", &GlareableTakeDamageOvertimeEnemyStateMachine::dissolveShader);

    // Named, so the registration outlives the clip fields added to it below.
    auto patient = types.Component<PasienController>("PasienController");
    patient.Base<GlareableTakeDamageOvertimeEnemyStateMachine>()
        .Field("staffOnBaseTransform", &PasienController::staffOnBaseTransform)
        .Field("staffTrailObject", &PasienController::staffTrailObject)
        .Field("rightHand", &PasienController::rightHand)
        .Field("pasienAudioController", &PasienController::pasienAudioController);
    // ClipField takes the registration as an argument, so the clips follow as separate calls
    // instead of joining the Field chain.
    ClipField(patient, "attackWindClip", &PasienController::attackWindClip);
    // Content must use this exact spelling, with a single s, although dissolveShader above has
    // two.
    ClipField(patient, "disolveClip", &PasienController::disolveClip);
    ClipField(patient, "tobatClip", &PasienController::tobatClip);

    types.Component<KadaverController>("KadaverController")
        .Base<GlareableTakeDamageOvertimeEnemyStateMachine>()
        .Field("dyingSource", &KadaverController::dyingSource);
}

}  // namespace nw::game
