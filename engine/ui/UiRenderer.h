#pragma once
// Draws the interface's lists on a real screen. Without one (headless runs and tests) the lists are
// built and left for whoever reads them.
#include "engine/ui/UiDrawData.h"

namespace nw::ui {

class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual void Render(const UiDrawData& data, const UiFontAtlasPixels& font) = 0;
};

}  // namespace nw::ui
