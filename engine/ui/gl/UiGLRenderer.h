#pragma once
// Draws the interface's lists with OpenGL 3.3 core on whatever framebuffer is bound (the renderer
// leaves the window's bound after its frame). Create it with the context current; `contextAlive`
// (the window's token) expires when the context is destroyed, after which its GL objects are left to
// go with the context. Without a token it deletes them when destroyed.
//
//   ui::UiService::Of(engine).SetRenderer(ui::gl::CreateUiRenderer(contextAlive));
#include <memory>

#include "engine/ui/UiRenderer.h"

namespace nw::ui::gl {

std::unique_ptr<UiRenderer> CreateUiRenderer(std::weak_ptr<void> contextAlive = {});

}  // namespace nw::ui::gl
