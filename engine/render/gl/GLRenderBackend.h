#pragma once
// The OpenGL 3.3 core backend. Create it with the window's context current; `contextAlive` expires
// when that context is destroyed, after which the backend lets its GL objects go with the context
// instead of deleting them.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace nw::gl {

std::unique_ptr<RenderBackend> CreateRenderBackend(std::weak_ptr<void> contextAlive);

}  // namespace nw::gl
