/*
 * Registers the InputManager component under its content name, with no fields.
 */
#include "game/player/PlayerInputTypes.h"

#include "game/player/InputManager.h"

namespace nw::game {

void RegisterPlayerInputTypes(content::TypeRegistry& types) { types.Component<InputManager>("InputManager"); }

}  // namespace nw::game
