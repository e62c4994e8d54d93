#pragma once
// Registers the render components (Camera, MeshRenderer, Light, LightFlicker, PostProcessVolume,
// RenderEnvironment) and their records with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw {

void RegisterRenderTypes(content::TypeRegistry& types);

// What a field naming a picture holds: a PNG or JPEG file. A picture that does not exist shows
// nothing, so a path to no file is no error.
content::AssetKind ImageAssetKind();

}  // namespace nw
