#pragma once
// Registers the physics components and their fields with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterPhysicsTypes(content::TypeRegistry& types);

}  // namespace nw
