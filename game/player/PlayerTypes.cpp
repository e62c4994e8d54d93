#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/InputManager.h"

namespace nw::game {

void RegisterPlayerTypes(content::TypeRegistry& types) { types.Component<InputManager>("InputManager"); }

}  // namespace nw::game
