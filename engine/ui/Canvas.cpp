/*
 * Turns a screen size into pixels per unit for the layout, and enters or removes the canvas from
 * its engine's UiService as it is enabled and disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiService.h"

namespace nw::ui {

float Canvas::ScaleFor(Vector2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // In log space, half and double weigh equally: ratios 0.5 and 2 at match 0.5 give -1 and 1, so
    // the scale is 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnEnable() { UiService::Of(engine()).Add(*this); }

void Canvas::OnDisable() {
    UiBehaviour::OnDisable();
    if (UiService* service = UiService::Find(engine())) service->Remove(*this);
}

}  // namespace nw::ui
