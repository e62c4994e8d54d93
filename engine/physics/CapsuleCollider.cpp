/*
 * Each setter stores its value before calling ShapeChanged, and shape() builds a fresh description
 * from the current fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace nw {

void CapsuleCollider::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (height_ == value) return;
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Clamping comes before the comparison, so passing 7 when the direction is already 2 counts as
    // no change.
    value = std::clamp(value, 0, 2);
    if (direction_ == value) return;
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace nw
