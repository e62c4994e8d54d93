#pragma once
// A slider: a value from minValue to maxValue (0..1 by default) set by pressing or dragging along
// it. fillRect's anchors follow the value (its max anchor along the direction), handleRect sits at
// the value; the value is read from the touch's place in the handle's parent (or the fill's parent,
// else the slider's own rect). Each change calls onValueChanged with the new value, then the listeners.
#include <functional>
#include <vector>

#include "engine/ui/FloatOperation.h"
#include "engine/ui/Selectable.h"

namespace nw::ui {

class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<FloatOperationRef> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); calls onValueChanged and the listeners when it changes.
    void SetValue(float value);
    // Without the calls (a page showing a stored setting).
    void SetValueWithoutNotify(float value);
    // 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * value); }

    int AddListener(std::function<void(float)> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }

    // Places the fill and the handle for the current value (the layout does this every frame).
    void UpdateVisuals();

    bool takesPresses() const override { return true; }
    bool takesDrags() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void SetFromPointer(Vector2 screenPoint);
    float Clamp(float v) const;

    struct Listener {
        int id;
        std::function<void(float)> call;
    };
    float value_ = 0;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace nw::ui
