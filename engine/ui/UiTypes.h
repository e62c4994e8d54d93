#pragma once
// Value types of the interface toolkit. Interface coordinates follow the input service: pixels (or
// reference units of a canvas) with the origin at the bottom-left and y growing upwards.
#include <algorithm>
#include <cmath>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw::ui {

// Where a text sits in its rect (and where a layout group puts its children).
NW_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)
// Simple draws the whole sprite; Filled draws the fillAmount share of it.
NW_ENUM(ImageType, Simple, Filled)
NW_ENUM(FillMethod, Horizontal, Vertical, Radial360)
// Horizontal fills start at Left unless Right; vertical fills at Bottom unless Top; radial fills start
// at the side named and turn clockwise unless fillClockwise is off.
NW_ENUM(FillOrigin, Bottom, Right, Top, Left)
// Wrap breaks lines at the rect's width; Overflow lets them run on.
NW_ENUM(HorizontalWrapMode, Wrap, Overflow)
// Truncate draws only the lines that fit the rect's height.
NW_ENUM(VerticalWrapMode, Overflow, Truncate)
NW_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
// ConstantPixelSize: one unit is scaleFactor pixels. ScaleWithScreenSize: the reference resolution is
// fitted to the screen (see Canvas).
NW_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)
NW_ENUM(FitMode, Unconstrained, PreferredSize)

// Fractions of a TextAnchor: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Padding of a layout group, in the group's units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// A 2D affine map: p' = linear * p + offset.
struct Affine2 {
    glm::mat2 linear{1.0f};
    Vector2 offset{0, 0};

    Vector2 Apply(Vector2 p) const { return linear * p + offset; }
    Affine2 operator*(const Affine2& inner) const {
        return {linear * inner.linear, linear * inner.offset + offset};
    }
    // None when the map collapses (a zero scale).
    bool Invert(Affine2& out) const {
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f) return false;
        out.linear = glm::inverse(linear);
        out.offset = -(out.linear * offset);
        return true;
    }
    // No rotation or shear, positive scales: rects stay axis-aligned rects.
    bool AxisAligned() const {
        return linear[0][1] == 0 && linear[1][0] == 0 && linear[0][0] > 0 && linear[1][1] > 0;
    }
};

}  // namespace nw::ui
