#pragma once
// A scrolling list: dragging moves `content` inside its parent (the viewport, usually a child of the
// scroll rect with a Mask), kept within it: a content taller than the viewport scrolls between its top
// and its bottom edge meeting the viewport's, a shorter one stays at the top. Released, it coasts
// on and slows down (inertia), on real time so it works while the game is paused.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace nw::ui {

class ScrollRect final : public UiBehaviour, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // Vertical: 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
    // Horizontal: 0 with the left edges together, 1 with the right ones. From the last layout.
    float verticalNormalizedPosition() const { return normalized_.y; }
    float horizontalNormalizedPosition() const { return normalized_.x; }
    // Applied at the next layout.
    void SetVerticalNormalizedPosition(float value);
    void SetHorizontalNormalizedPosition(float value);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;

    bool takesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void Attach(Parts& parts, bool attach) override { Slot(parts.scroll, this, attach); }

private:
    friend class UiLayout;
    void Move(Vector2 screenDelta);

    Vector2 normalized_{0, 1};
    Vector2 pendingNormalized_{-1, -1};  // negative: none
    Vector2 velocity_{0, 0};             // content units a second
    bool dragging_ = false;
    double lastDragTime_ = 0;
};

}  // namespace nw::ui
