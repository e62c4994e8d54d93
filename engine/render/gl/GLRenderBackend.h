#pragma once
// The OpenGL 3.3 core backend. Create it with the window's context current; `contextAlive` expires
// when that context is destroyed, after which the backend lets its GL objects go with the context
// instead of deleting them.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace nw::gl {

std::unique_ptr<RenderBackend> CreateRenderBackend(std::weak_ptr<void> contextAlive);

// Of the current context: its version as major * 10 + minor (33 for OpenGL 3.3), and its renderer.
int ContextVersion();
std::string RendererName();

}  // namespace nw::gl
