#pragma once
// The action asset's records, so content files of type "InputActionAsset" can be read and checked.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterInputTypes(content::TypeRegistry& types);

}  // namespace nw
