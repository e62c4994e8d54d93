#pragma once
// A rigid body. Its shape is the first enabled collider on the same object (solid ones before
// triggers; meshes and character bodies never); without one it still moves but touches nothing.
// Other colliders on the object and those on its descendants follow the transform.
//
// Dynamic bodies are moved by the simulation, which writes their pose to the transform after each
// step; setting the transform teleports them (velocity kept). Kinematic bodies follow their
// transform and push dynamic ones. Forces and velocities act only while the body is in the world
// (enabled, object active).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace nw {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float value);  // at least 1e-4
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    // Linear and angular drag: the fraction of velocity lost per second is about 1 - e^-drag.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // A body at rest sleeps until something touches it, a force acts or its velocity is set. At rest
    // means slower than these (metres and radians per second) for a couple of seconds, together with
    // all it is joined to or stacked on. Bodies that never quite settle (the limbs of a ragdoll) need
    // higher ones.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);
    float angularSleepThreshold() const { return angularSleepThreshold_; }
    void SetAngularSleepThreshold(float value);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();  // settings changed while in the world

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.1f;
    float angularSleepThreshold_ = 0.1f;
    // Kept while out of the world, handed to the simulation when it joins.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    int handle_ = -1;
};

}  // namespace nw
