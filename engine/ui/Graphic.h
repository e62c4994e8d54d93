#pragma once
// Base of what an interface object draws (Image, Text): a colour and whether it catches touches.
// Hit testing picks the topmost graphic with raycastTarget under a point; the touch then goes to the
// nearest control (button, slider, scrolling list) at or above it.
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class UiPainter;

class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour a control's state multiplies in (white when none).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // Emits the graphic's geometry for its laid-out rect.
    virtual void Paint(UiPainter& painter) const = 0;
    // The size the graphic would like (for layout groups and fitters), in units; `width` is the width
    // it will get when known (wrapping text), else a negative value.
    virtual Vector2 PreferredSize(float width) const;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.graphic, this, attach); }

private:
    Color tint_ = Color::White();
};

}  // namespace nw::ui
