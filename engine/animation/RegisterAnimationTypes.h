#pragma once
// Registers the animation records and components with the content system, and the content checker's
// checks of animators/ (controllers) and animations/ (clips of their own).
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterAnimationTypes(content::TypeRegistry& types);

}  // namespace nw
