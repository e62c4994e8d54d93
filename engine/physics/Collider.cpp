/*
 * Keeps a collider's entry in the physics world in step with its component: enabling adds it,
 * disabling removes it, and a changed setting rebuilds it while it is in.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace nw {

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    if (center_ == value) return;
    center_ = value;
    ShapeChanged();
}

// The climb starts at this object, so its own body wins over an ancestor's; a disabled body is
// passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(*this); }

void Collider::OnDisable() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RebuildCollider(*this);
}

}  // namespace nw
