#pragma once
// Registers the floor plan records and the LevelBuilder component with the content system, and a
// checker for levels/ that lays every plan out (overlapping rooms, misplaced openings...).
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterLevelTypes(content::TypeRegistry& types);

}  // namespace nw
