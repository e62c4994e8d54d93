#pragma once
// Registers the navigation components and their fields with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterNavigationTypes(content::TypeRegistry& types);

}  // namespace nw
