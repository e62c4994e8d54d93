// Registration of the game's component types with the content system.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/core/CoreTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/menus/MenusTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/phone/PhoneTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/scenes/ScenesTypes.h"
#include "game/story/StoryTypes.h"
#include "game/world/WorldTypes.h"

namespace nw::game {

// Each group adds its types to the registry passed in, so a caller can fill one of its own instead
// of the program's. A new group of game types needs its call in this list to be covered.
void RegisterGameTypes(content::TypeRegistry& types) {
    content::RegisterEngineTypes(types);
    RegisterCoreTypes(types);
    RegisterPersistenceTypes(types);
    RegisterStoryTypes(types);
    RegisterScenesTypes(types);
    RegisterDebugTypes(types);
    RegisterPlayerTypes(types);
    RegisterWorldTypes(types);
    RegisterEnemiesTypes(types);
    RegisterPresentationTypes(types);
    RegisterPhoneTypes(types);
    RegisterMenusTypes(types);
}

// Resolves to the overload with a parameter, so this is a forward and not a recursion.
void RegisterGameTypes() { RegisterGameTypes(content::TypeRegistry::Program()); }

}  // namespace nw::game
