/*
 * Keeps a body's settings and velocities and passes them to the engine's PhysicsWorld. handle_ is
 * the switch: it is negative while the body is out of the world. Setters ignore an unchanged
 * value, otherwise store the new one and then call Changed, which rebuilds the body from the
 * fields. Velocities skip the rebuild: they go straight to the simulation while the body is in the
 * world and to the fields while it is not.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace nw {

void Rigidbody::SetMass(float value) {
    // Clamped before the comparison, so repeating SetMass(0) compares 1e-4 with 1e-4 and causes no
    // second rebuild.
    value = std::max(value, 1e-4f);
    if (mass_ == value) return;
    mass_ = value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Cleared before Changed, so the rebuild sees no leftover motion in the fields.
    if (value) velocity_ = angularVelocity_ = Vector3(0);
    Changed();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    if (collisionDetectionMode_ == value) return;
    collisionDetectionMode_ = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    if (drag_ == value) return;
    drag_ = value;
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    if (angularDrag_ == value) return;
    angularDrag_ = value;
    Changed();
}

void Rigidbody::SetSleepThreshold(float value) {
    value = std::max(value, 0.0f);
    if (sleepThreshold_ == value) return;
    sleepThreshold_ = value;
    Changed();
}

void Rigidbody::SetAngularSleepThreshold(float value) {
    value = std::max(value, 0.0f);
    if (angularSleepThreshold_ == value) return;
    angularSleepThreshold_ = value;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    return handle_ >= 0 ? PhysicsWorld::Of(engine()).BodyVelocity(*this, false) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (handle_ >= 0) {
        PhysicsWorld::Of(engine()).SetBodyVelocity(*this, value, false);
    } else if (!isKinematic_) {
        // A kinematic body out of the world drops the value, which keeps the stored velocities at
        // zero.
        velocity_ = value;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return handle_ >= 0 ? PhysicsWorld::Of(engine()).BodyVelocity(*this, true) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (handle_ >= 0) {
        PhysicsWorld::Of(engine()).SetBodyVelocity(*this, value, true);
    } else if (!isKinematic_) {
        angularVelocity_ = value;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Out of the world the force is dropped, not saved for later.
    if (handle_ >= 0) PhysicsWorld::Of(engine()).ApplyToBody(*this, force, mode, false);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).ApplyToBody(*this, torque, mode, true);
}

bool Rigidbody::IsSleeping() const { return handle_ >= 0 && PhysicsWorld::Of(engine()).BodySleeping(*this); }

void Rigidbody::WakeUp() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).WakeBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RemoveBody(*this);
}

void Rigidbody::Changed() {
    // Out of the world nothing needs rebuilding, since the new setting is already in its field.
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RebuildBody(*this);
}

}  // namespace nw
