/*
 * Stores the box size and calls ShapeChanged after a real change; setting an equal size does
 * nothing.
 */
#include "engine/physics/BoxCollider.h"

namespace nw {

void BoxCollider::SetSize(const Vector3& value) {
    if (size_ == value) return;
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace nw
