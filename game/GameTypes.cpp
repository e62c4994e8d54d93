// Registration of the game's component types with the content system.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/menus/PrescriptionTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/PlayerInputTypes.h"
#include "game/presentation/PresentationTypes.h"

namespace nw::game {

void RegisterGameTypes(content::TypeRegistry& types) {
    content::RegisterEngineTypes(types);
    RegisterPersistenceTypes(types);
    RegisterPrescriptionTypes(types);
    RegisterDebugTypes(types);
    RegisterPresentationTypes(types);
    RegisterPlayerInputTypes(types);
}

void RegisterGameTypes() { RegisterGameTypes(content::TypeRegistry::Program()); }

}  // namespace nw::game
