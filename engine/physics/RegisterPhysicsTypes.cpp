/*
 * Describes the physics components to the content type registry, giving each a type name and its
 * properties as a name with a getter and a setter. Settings shared by several components are
 * registered once, on Collider or Joint, and the derived types refer to them through Base. The
 * strings are the names content files use, as in the HingeJoint example in Joint.h, so renaming
 * one breaks files that contain it.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace nw {

void RegisterPhysicsTypes(content::TypeRegistry& types) {
    // Collider is abstract because shape() is pure virtual, so this entry can only carry the
    // properties its derived types share.
    types.Component<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter);
    types.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    types.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    types.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    // The two lists are separate properties with a setter each, so writing both while the collider
    // is in the world rebuilds it twice; SetMesh does it in one.
    types.Component<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
        .Property("indices", &MeshCollider::indices, &MeshCollider::SetIndices);
    types.Component<CharacterBody>("CharacterBody")
        .Base<Collider>()
        .Property("radius", &CharacterBody::radius, &CharacterBody::SetRadius)
        .Property("height", &CharacterBody::height, &CharacterBody::SetHeight)
        .Property("slopeLimit", &CharacterBody::slopeLimit, &CharacterBody::SetSlopeLimit)
        .Property("skinWidth", &CharacterBody::skinWidth, &CharacterBody::SetSkinWidth)
        .Property("stepOffset", &CharacterBody::stepOffset, &CharacterBody::SetStepOffset)
        .Property("detectCollisions", &CharacterBody::detectCollisions, &CharacterBody::SetDetectCollisions);
    // Names no base: a body is a component beside the colliders, not one of them. Only settings
    // are listed; velocity, which is reached through PhysicsWorld, is not.
    types.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
                  &Rigidbody::SetCollisionDetectionMode)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::SetSleepThreshold)
        .Property("angularSleepThreshold", &Rigidbody::angularSleepThreshold,
                  &Rigidbody::SetAngularSleepThreshold);
    // Each of these five setters drops the rest pose when its value differs, whereas those of the
    // two derived joints below keep it.
    types.Component<Joint>("Joint")
        .Property("connectedBody", &Joint::connectedBody, &Joint::SetConnectedBody)
        .Property("anchor", &Joint::anchor, &Joint::SetAnchor)
        .Property("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor)
        .Property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                  &Joint::SetAutoConfigureConnectedAnchor)
        .Property("axis", &Joint::axis, &Joint::SetAxis);
    types.Component<ConeTwistJoint>("ConeTwistJoint")
        .Base<Joint>()
        .Property("swingAxis", &ConeTwistJoint::swingAxis, &ConeTwistJoint::SetSwingAxis)
        .Property("swingSpan1", &ConeTwistJoint::swingSpan1, &ConeTwistJoint::SetSwingSpan1)
        .Property("swingSpan2", &ConeTwistJoint::swingSpan2, &ConeTwistJoint::SetSwingSpan2)
        .Property("twistSpan", &ConeTwistJoint::twistSpan, &ConeTwistJoint::SetTwistSpan);
    // Each setter passes the other limit's current value to SetLimits, which neither swaps nor
    // rejects. Going from -90 and 90 to 100 and 140, lower first, passes through 100 and 90, a
    // pair that leaves the hinge free until the upper limit follows.
    types.Component<HingeJoint>("HingeJoint")
        .Base<Joint>()
        .Property("lowerLimit", &HingeJoint::lowerLimit, &HingeJoint::SetLowerLimit)
        .Property("upperLimit", &HingeJoint::upperLimit, &HingeJoint::SetUpperLimit);
}

}  // namespace nw
