#pragma once
// The on-screen joystick: a drag area (this object's rect, which needs a graphic that catches
// touches) with a knob. A touch, or the free mouse pointer's press, that starts in the area takes the
// stick; the knob follows it up to `radius` from the centre and goes back when it lifts. The stick's
// value is the knob's offset over the radius (each axis -1..1), zero within the dead zone and
// stretched back to 0..1 beyond it; it is the input service's on-screen joystick value, which W/A/S/D
// and a gamepad's left stick drive as well, so whoever reads the input service's joystick ("Move")
// reads this too. Other touches on the area meanwhile are ignored.
//
// The centre is the middle of `background` (this rect without one). With `floating`, the background
// jumps to where the touch starts and returns with the knob. Knob and background sit in this rect's
// units (children of it, or of each other, without scale), so their anchored positions move by the
// offset.
//
//   {"type": "OnScreenJoystick", "knob": "Stick/Ring/Knob", "background": "Stick/Ring", "radius": 90}
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace nw::ui {

class OnScreenJoystick final : public Selectable {
public:
    Ref<RectTransform> knob;
    Ref<RectTransform> background;
    float radius = 100;     // units of this rect
    float deadZone = 0.1f;  // share of the radius
    bool floating = false;

    // This stick's own value; zero while nothing holds it.
    Vector2 value() const { return value_; }
    // What walking reads: this stick, the keys and the gamepad together (the input service's joystick).
    Vector2 direction() const;
    bool held() const { return touchId_ >= 0; }

    bool takesPresses() const override { return true; }
    bool takesDrags() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screenPoint);
    void Release();
    void Publish(Vector2 value);
    // A screen movement in this rect's units.
    Vector2 ToUnits(Vector2 screenDelta) const;

    int touchId_ = -1;
    Vector2 centre_{0};  // on screen, while held
    Vector2 value_{0};
    Vector2 knobRest_{0};
    Vector2 backgroundRest_{0};
};

}  // namespace nw::ui
