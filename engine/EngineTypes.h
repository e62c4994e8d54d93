#pragma once
// Registers the engine's own component and record types with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw::content {

void RegisterEngineTypes(TypeRegistry& types = TypeRegistry::Program());

}  // namespace nw::content
