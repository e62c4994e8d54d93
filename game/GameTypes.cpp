// Registration of the game's component types with the content system.
#include "game/GameTypes.h"

#include "engine/content/EngineTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/menus/PrescriptionTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/PlayerInputTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/sandbox/LevelViewerTypes.h"
#include "game/sandbox/SandboxCrate.h"
#include "game/sandbox/SandboxDoor.h"
#include "game/sandbox/SandboxFlicker.h"
#include "game/sandbox/SandboxSpawner.h"
#include "game/sandbox/SandboxSpinner.h"
#include "game/sandbox/SandboxTriggerLogger.h"
#include "game/sandbox/SandboxWalker.h"

namespace nw::game {

namespace {
void RegisterSandboxTypes(content::TypeRegistry& types) {
    types.Component<SandboxSpinner>("SandboxSpinner")
        .Field("degreesPerSecond", &SandboxSpinner::degreesPerSecond);
    types.Component<SandboxSpawner>("SandboxSpawner")
        .Field("prefab", &SandboxSpawner::prefab)
        .Field("count", &SandboxSpawner::count)
        .Field("offset", &SandboxSpawner::offset)
        .Field("onSpawned", &SandboxSpawner::onSpawned)
        .Operation("Spawn", &SandboxSpawner::Spawn);
    types.Component<SandboxFlicker>("SandboxFlicker")
        .Field("lamp", &SandboxFlicker::lamp)
        .Field("minInterval", &SandboxFlicker::minInterval)
        .Field("maxInterval", &SandboxFlicker::maxInterval);
    types.Component<SandboxCrate>("SandboxCrate")
        .Field("weight", &SandboxCrate::weight)
        .Field("openAngle", &SandboxCrate::openAngle)
        .Field("lid", &SandboxCrate::lid)
        .Operation("OpenLid", &SandboxCrate::OpenLid)
        .Operation("CloseLid", &SandboxCrate::CloseLid);
    types.Component<SandboxDoor>("SandboxDoor")
        .Field("animator", &SandboxDoor::animator)
        .Field("obstacle", &SandboxDoor::obstacle)
        .Field("audio", &SandboxDoor::audio)
        .Field("openSound", &SandboxDoor::openSound)
        .Field("closeSound", &SandboxDoor::closeSound)
        .Operation("Open", &SandboxDoor::Open)
        .Operation("Close", &SandboxDoor::Close)
        .Operation("PlayOpenSound", &SandboxDoor::PlayOpenSound)
        .Operation("PlayCloseSound", &SandboxDoor::PlayCloseSound);
    types.Component<SandboxTriggerLogger>("SandboxTriggerLogger");
    types.Component<SandboxWalker>("SandboxWalker")
        .Field("target", &SandboxWalker::target)
        .Field("arriveDistance", &SandboxWalker::arriveDistance);
}
}  // namespace

void RegisterGameTypes(content::TypeRegistry& types) {
    content::RegisterEngineTypes(types);
    RegisterPersistenceTypes(types);
    RegisterPrescriptionTypes(types);
    RegisterDebugTypes(types);
    RegisterPresentationTypes(types);
    RegisterPlayerInputTypes(types);
    RegisterSandboxTypes(types);
    RegisterLevelViewerTypes(types);
}

void RegisterGameTypes() { RegisterGameTypes(content::TypeRegistry::Global()); }

}  // namespace nw::game
