#pragma once
// What a graphic draws with: shapes in its own rect space (units, y up), mapped to the screen by the
// layout. Colours are multiplied by the element's tint and canvas-group opacity here.
#include <span>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace nw::ui {

class UiFont;

class UiPainter {
public:
    virtual ~UiPainter() = default;

    // The element's rect (its own space) and how many screen pixels one unit is.
    virtual const Rect& rect() const = 0;
    virtual float pixelsPerUnit() const = 0;
    virtual const UiFont& font() const = 0;

    // A rectangle; `region` is the part of the sprite it shows (fractions, y up).
    virtual void Quad(const Rect& local, const Color& color, const Sprite* sprite, const Rect& region) = 0;
    // A convex polygon as a fan from its first point; uvs are sprite fractions (y up), one per point.
    virtual void Fan(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                     const Sprite* sprite) = 0;
    // One line of text whose top-left is at `topLeft`.
    virtual void TextLine(std::string_view text, Vector2 topLeft, float size, const Color& color) = 0;
};

}  // namespace nw::ui
