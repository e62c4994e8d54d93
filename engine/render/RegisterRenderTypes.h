#pragma once
// Registers the render components (Camera, MeshRenderer, Light, LightFlicker, PostProcessVolume,
// RenderEnvironment) and their records with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterRenderTypes(content::TypeRegistry& types);

}  // namespace nw
