#pragma once
// Draws a mesh with the renderer's materials. The mesh itself arrives with the renderer backend.
#include "engine/render/Renderer.h"

namespace nw {

class MeshRenderer : public Renderer {};

}  // namespace nw
