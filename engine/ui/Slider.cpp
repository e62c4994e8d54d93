/*
 * Turns a press or drag into a value and shows that value through the anchors of the fill and the
 * handle. The pointer's place becomes a fraction, then a value, which is clamped, stored and drawn
 * before the change is announced, so callbacks see the slider already in its new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace nw::ui {
namespace {

int AxisOf(SliderDirection d) {
    return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

RectTransform* ParentRect(const RectTransform* rect) {
    if (!rect) return nullptr;
    Transform* parent = rect->transform().parent();
    return parent ? RectTransform::Find(parent->gameObject()) : nullptr;
}

}  // namespace

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Works for a reversed range too: with minValue 10 and maxValue 0, a value of 7.5 gives -2.5 / -10
// = 0.25.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Copies, so a callback may add or remove listeners without upsetting the loops below; this
    // round still calls the old set.
    const auto operations = onValueChanged;
    const auto listeners = listeners_;
    GameObject& context = gameObject();
    for (const auto& op : operations) op.Invoke(context, value_);
    for (const auto& l : listeners)
        if (l.call) l.call(value_);
}

int Slider::AddListener(std::function<void(float)> listener) {
    const int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Slider::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1 - n : 0;
        fill->anchorMax[axis] = reversed ? 1 : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - n : n;
    }
}

// Measures along the parent, which stays put while the handle moves in it. With an area 200 wide
// starting at -100, a touch at -50 gives 50 / 200 = 0.25, or 0.75 when reversed. Without a layout
// or any length the value is left alone.
void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = ParentRect(handleRect.Get());
    if (!area) area = ParentRect(fillRect.Get());
    if (!area) area = &rectTransform();
    Vector2 local;
    if (!area->laidOut() || !area->ScreenPointToLocal(screenPoint, local)) return;
    const int axis = AxisOf(direction);
    const Rect& r = area->rect();
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    float f = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    if (Reversed(direction)) f = 1 - f;
    SetNormalizedValue(f);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace nw::ui
