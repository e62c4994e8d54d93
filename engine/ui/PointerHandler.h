#pragma once
// What the interface service tells the control a touch landed on. Positions are screen pixels, y up.
// A touch goes to the nearest handler at or above the topmost element under it: presses and clicks to
// the nearest that takes presses, drags to the nearest that takes drags (a button inside a scrolling
// list presses, the list scrolls). A click is a press and release over the same control without a
// drag in between.
#include "engine/core/Math.h"

namespace nw::ui {

struct PointerEvent {
    int touchId = 0;
    Vector2 position{0};
    Vector2 delta{0};  // since the last event of this touch
    Vector2 pressPosition{0};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool takesPresses() const { return false; }
    virtual bool takesDrags() const { return false; }
    // Drags start at once instead of after the drag threshold (sliders).
    virtual bool dragsAtOnce() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // The pointer moved while pressed; `inside` says whether it is still over the control.
    virtual void OnPointerMove(const PointerEvent&, bool /*inside*/) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace nw::ui
