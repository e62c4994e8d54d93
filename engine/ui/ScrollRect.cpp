/*
 * Moves a content rect with the drag and lets it coast afterwards. OnDrag passes the pointer's
 * movement to Move, which shifts the content and measures a velocity; once the drag has ended,
 * LateUpdate carries on with that velocity if inertia is on. Times are unscaled, so the game's
 * time scale doesn't affect scrolling.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nw::ui {

// Only stores the wanted share, clamped to 0..1; the content isn't moved here.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    pendingNormalized_.y = std::clamp(value, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    pendingNormalized_.x = std::clamp(value, 0.0f, 1.0f);
}

void ScrollRect::Move(Vector2 screenDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    Transform* parent = c->transform().parent();
    RectTransform* view = parent ? RectTransform::Find(parent->gameObject()) : nullptr;
    Vector2 delta = screenDelta;
    Affine2 inverse;
    if (view && view->laidOut() && view->localToScreen().Invert(inverse))
        delta = inverse.linear * screenDelta;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    if (dragging_) {
        const double now = Time::unscaledTime();
        const double dt = now - lastDragTime_;
        lastDragTime_ = now;
        // Two moves within one frame can have no time between them; the last velocity then stands.
        if (dt > 1e-6) velocity_ = delta / static_cast<float>(dt);
    }
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {0, 0};
    // Set back by one frame, so the first move has a time step to divide by.
    lastDragTime_ = Time::unscaledTime() - Time::unscaledDeltaTime();
}

void ScrollRect::OnDrag(const PointerEvent& event) { Move(event.delta); }

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = {0, 0};
        return;
    }
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    c->SetAnchoredPosition(c->anchoredPosition() + velocity_ * dt);
    // With a rate of 0.25, half a second keeps 0.25^0.5 = 0.5 of the speed, however many frames it
    // took.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

}  // namespace nw::ui
