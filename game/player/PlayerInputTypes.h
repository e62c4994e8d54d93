#pragma once
// The player's input components, for content files.
#include "engine/content/TypeRegistry.h"

namespace nw::game {

void RegisterPlayerInputTypes(content::TypeRegistry& types);

}  // namespace nw::game
