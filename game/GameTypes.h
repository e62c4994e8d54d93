#pragma once
// Registration of the game's component and record types with the content system (with the
// engine's own, so one call covers everything the shipped content names). Repeatable.
#include "engine/content/TypeRegistry.h"

namespace nw::game {

void RegisterGameTypes(content::TypeRegistry& types);
void RegisterGameTypes();  // the program's registry, TypeRegistry::Program()

}  // namespace nw::game
