#pragma once
// Inside of UiFont, for the Dear ImGui sources of engine/ui.
#include <imgui.h>

#include "engine/ui/UiFont.h"

namespace nw::ui {

struct UiFont::Impl {
    ImFontAtlas atlas;
    ImFont* font = nullptr;           // lives in the atlas
    unsigned char* pixels = nullptr;  // the atlas's RGBA texture, owned by the atlas
    int width = 0, height = 0;
};

}  // namespace nw::ui
