#pragma once
// Registers the timeline records and the director with the content system, and the content checker's
// check of timelines/.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterTimelineTypes(content::TypeRegistry& types);

}  // namespace nw
