/*
 * Turns one held touch into a stick vector and moves the knob with it. OnPointerDown claims the
 * touch, notes the rest positions and fixes the centre in screen pixels; Follow then turns each
 * position into a knob offset and a value, and Release puts the parts back. Both end in Publish,
 * which keeps the value here and hands it to the input service.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"

namespace nw::ui {

Vector2 OnScreenJoystick::direction() const {
    const InputService* input = engine().GetService<InputService>();
    return input ? input->joystick() : value_;
}

Vector2 OnScreenJoystick::ToUnits(Vector2 screenDelta) const {
    Affine2 toLocal;
    if (!rectTransform().localToScreen().Invert(toLocal)) return Vector2(0);
    // A movement has no origin, so only the linear part of the inverse applies.
    return toLocal.linear * screenDelta;
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (held() || !isActiveAndEnabled() || !IsInteractable() || !rectTransform().laidOut()) return;
    touchId_ = event.touchId;
    if (RectTransform* k = knob.Get()) knobRest_ = k->anchoredPosition();
    RectTransform* ring = background.Get();
    if (ring) backgroundRest_ = ring->anchoredPosition();
    const RectTransform& around = ring && ring->laidOut() ? *ring : rectTransform();
    centre_ = around.localToScreen().Apply(around.rect().center());
    if (floating) {
        // Uses the centre measured before the ring moves, so the shift carries the ring's middle
        // onto the touch.
        if (ring) ring->SetAnchoredPosition(backgroundRest_ + ToUnits(event.position - centre_));
        centre_ = event.position;
    }
    Follow(event.position);
}

void OnScreenJoystick::OnDrag(const PointerEvent& event) {
    if (event.touchId == touchId_) Follow(event.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (event.touchId == touchId_) Release();
}

void OnScreenJoystick::OnDisable() {
    Selectable::OnDisable();
    if (held()) Release();
}

void OnScreenJoystick::Follow(Vector2 screenPoint) {
    const float reach = std::max(radius, 1e-3f);
    Vector2 offset = ToUnits(screenPoint - centre_);
    float length = glm::length(offset);
    if (!std::isfinite(length)) {
        offset = Vector2(0);
        length = 0;
    }
    if (length > reach) offset *= reach / length;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobRest_ + offset);

    const float share = std::min(length / reach, 1.0f);
    // The cap of 0.99 keeps the divisor 1 - dead above zero.
    const float dead = std::clamp(deadZone, 0.0f, 0.99f);
    // With a dead zone of 0.1, a share of 0.55 gives (0.55 - 0.1) / 0.9 = 0.5. The strict
    // comparison also keeps a zero offset from being divided by its own length.
    Publish(share > dead ? offset / glm::length(offset) * ((share - dead) / (1 - dead)) : Vector2(0));
}

void OnScreenJoystick::Release() {
    touchId_ = -1;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobRest_);
    if (RectTransform* ring = background.Get(); ring && floating) ring->SetAnchoredPosition(backgroundRest_);
    Publish(Vector2(0));
}

void OnScreenJoystick::Publish(Vector2 value) {
    value_ = value;
    if (InputService* input = engine().GetService<InputService>()) input->SetOnScreenJoystick(value);
}

}  // namespace nw::ui
