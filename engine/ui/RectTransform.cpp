/*
 * Answers where an interface rect sits, from its Transform and the values of the last layout.
 * Position, scale and rotation are read from and written to the Transform, while the shorthands
 * also set the anchors, pivot and size delta kept here. The screen queries go through the stored
 * rect and its map to pixels, so a change made since the last layout doesn't show in them yet.
 * When this component alone is destroyed, it detaches the interface parts that point to it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace nw::ui {

RectTransform* RectTransform::Find(const GameObject& object) {
    // A type check by identity: this runs for every element of every frame.
    const ComponentType* mine = &TypeOf<RectTransform>();
    // One marked for destruction is passed over, so Of adds a fresh one instead of returning a
    // dying one.
    for (const auto& c : object.components())
        if (&c->type() == mine && !c->IsMarkedForDestroy()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* found = Find(object)) return *found;
    return object.AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3& p = transform().localPosition();
    // The old z is written back, so a move in the plane keeps the depth.
    transform().SetLocalPosition({position.x, position.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() const { return transform().localPosition(); }
void RectTransform::SetAnchoredPosition3D(const Vector3& position) { transform().SetLocalPosition(position); }
Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(const Vector3& scale) { transform().SetLocalScale(scale); }

float RectTransform::rotation() const {
    const Quaternion& q = transform().localRotation();
    // The angle about z of the rotation's effect on the x axis (the part that turns in the screen's plane).
    const Vector3 x = q * Vector3(1, 0, 0);
    // The result lies within -180..180, so a rotation set to 270 reads back as -90.
    return glm::degrees(std::atan2(x.y, x.x));
}

void RectTransform::SetRotation(float degrees) { transform().SetLocalEulerAngles({0, 0, degrees}); }

void RectTransform::Stretch(RectOffset inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With insets of 10 left and 30 right, the width shrinks by 40 and the centre moves by (10 -
    // 30) / 2 = -10, which leaves exactly those gaps.
    sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    SetAnchoredPosition({(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotFraction) {
    anchorMin = anchorMax = anchor;
    pivot = pivotFraction;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize{0, 0};
    if (Transform* parent = transform().parent())
        if (RectTransform* p = Find(parent->gameObject())) parentSize = p->rect().size();
    // The size rule solved for sizeDelta: with anchors 0 to 0.5 across a parent 400 wide, a width
    // of 250 needs 250 - 200 = 50. Without a parent rect the size is taken as it is.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    return {toScreen_.Apply(rect_.min()), toScreen_.Apply({rect_.x, rect_.yMax()}),
            toScreen_.Apply(rect_.max()), toScreen_.Apply({rect_.xMax(), rect_.y})};
}

Rect RectTransform::screenRect() const {
    const auto corners = ScreenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    // Under rotation or a negative scale any corner can be the outermost, so all four are
    // compared.
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Affine2 inverse;
    if (!toScreen_.Invert(inverse)) return false;
    local = inverse.Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect_.Contains(local);
}

void RectTransform::OnDestroy() {
    // Parts that outlive it (only this component was destroyed) find or add another when asked.
    if (gameObject().IsMarkedForDestroy()) return;
    UiBehaviour* parts[] = {parts_.canvas,      parts_.group,         parts_.graphic,
                            parts_.mask,        parts_.selectable,    parts_.scroll,
                            parts_.layoutGroup, parts_.layoutElement, parts_.fitter};
    for (UiBehaviour* p : parts)
        if (p) {
            p->rect_ = nullptr;
            p->attached_ = false;
        }
    parts_ = {};
}

}  // namespace nw::ui
