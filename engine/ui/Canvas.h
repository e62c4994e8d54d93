#pragma once
// A screen-space canvas: the root of an interface tree, drawn over the scene. Its rect is the screen
// in reference units. With ScaleWithScreenSize (the default) one unit is `scale` pixels, where
//
//   scale = 2 ^ lerp(log2(screen width / reference width), log2(screen height / reference height), match)
//
// so matchWidthOrHeight 0 fits the width, 1 fits the height and 0.5 (the default) takes the geometric
// mean of the two: a 1920 x 1080 layout on a 1280 x 720 screen is scaled by 2/3 whatever the match.
// ConstantPixelSize uses scaleFactor as it is. Canvases are drawn (and hit first) by sortingOrder, then
// in the order they were enabled. A Canvas inside another canvas's tree is an ordinary element.
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class Canvas final : public UiBehaviour {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize
    int sortingOrder = 0;

    // Pixels per unit on a screen of this size (in pixels).
    float ScaleFor(Vector2 screenSize) const;
    // The scale of the last layout.
    float scale() const { return scale_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.canvas, this, attach); }

private:
    friend class UiLayout;
    float scale_ = 1;
};

}  // namespace nw::ui
