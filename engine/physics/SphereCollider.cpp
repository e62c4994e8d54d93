/*
 * Keeps a sphere's unscaled radius, reports only real changes through ShapeChanged and describes
 * itself as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

namespace nw {

void SphereCollider::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace nw
