// Bullet backend: joints as Bullet constraints, made while both bodies are in the world and freed
// before either body is.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace nw {

using namespace detail;

namespace {

constexpr int kJointIterations = 20;
constexpr float kStopErp = 0.8f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

Vector3 Normalized(const Vector3& v, const Vector3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// A unit vector across `axis`, as close to `hint` as may be.
Vector3 Across(const Vector3& axis, const Vector3& hint) {
    Vector3 v = hint - axis * glm::dot(hint, axis);
    if (glm::length(v) < 1e-4f) {
        const Vector3 other = std::abs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        v = other - axis * glm::dot(other, axis);
    }
    return glm::normalize(v);
}

// The rotation whose X, Y and Z columns are the given unit axes.
Quaternion Basis(const Vector3& x, const Vector3& y, const Vector3& z) {
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// The joint's axes in its own body's space: Bullet's cone twists about X and swings about Z (span 1)
// and Y (span 2); its hinge turns about Z.
Quaternion JointFrame(const Joint& joint) {
    const Vector3 axis = Normalized(joint.axis(), Vector3(1, 0, 0));
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        const Vector3 z = Across(axis, Normalized(cone->swingAxis(), Vector3(0, 0, 1)));
        return Basis(axis, glm::cross(z, axis), z);
    }
    const Vector3 x = Across(axis, Vector3(1, 0, 0));
    return Basis(x, glm::cross(axis, x), axis);
}

// A point in an object's local space in the space of its body (rotated with it, from its centre).
Vector3 InBody(const Vector3& local, const Pose& pose, const Collider* primary) {
    const Vector3 center = primary ? primary->center() : Vector3(0);
    return (local - center) * pose.scale;
}

}  // namespace

void PhysicsWorld::Impl::Connect(int slot) {
    JointEntry& j = joints[static_cast<std::size_t>(slot)];
    if (!j.joint || j.constraint) return;
    Joint& joint = *j.joint;
    const Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    const Rigidbody* other = joint.connectedBody_.Get();
    if (!own || !other || own == other || own->handle_ < 0 || other->handle_ < 0) return;
    BodyEntry& a = body(own->handle_);
    BodyEntry& b = body(other->handle_);
    if (!a.inWorld || !b.inWorld) return;

    const Pose poseA = WorldPose(*a.transform), poseB = WorldPose(*b.transform);
    if (!joint.restTaken_) {
        joint.restRotation_ = glm::normalize(glm::inverse(poseB.rotation) * poseA.rotation);
        if (joint.autoConfigure_) {
            const Vector3 pivot = poseA.position + poseA.rotation * (joint.anchor_ * poseA.scale);
            joint.connectedAnchor_ = (glm::inverse(poseB.rotation) * (pivot - poseB.position)) / poseB.scale;
        }
        joint.restTaken_ = true;
    }
    const Collider* primaryA = a.primary >= 0 ? entry(a.primary).collider : nullptr;
    const Collider* primaryB = b.primary >= 0 ? entry(b.primary).collider : nullptr;
    const Quaternion frame = JointFrame(joint);
    const btTransform frameA(ToBt(frame), ToBt(InBody(joint.anchor_, poseA, primaryA)));
    const btTransform frameB(ToBt(glm::normalize(joint.restRotation_ * frame)),
                             ToBt(InBody(joint.connectedAnchor_, poseB, primaryB)));

    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        auto* c = new btConeTwistConstraint(*a.body, *b.body, frameA, frameB);
        c->setLimit(glm::radians(std::abs(cone->swingSpan1())), glm::radians(std::abs(cone->swingSpan2())),
                    glm::radians(std::abs(cone->twistSpan())));
        for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_ERP, kStopErp, axis);
        j.constraint.reset(c);
    } else {
        const auto& hinge = static_cast<const HingeJoint&>(joint);
        auto* h = new btHingeConstraint(*a.body, *b.body, frameA, frameB);
        h->setLimit(glm::radians(hinge.lowerLimit()), glm::radians(hinge.upperLimit()));
        h->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp);
        j.constraint.reset(h);
    }
    // Limbs that hit the floor hard pull their joints apart for a step or two; more iterations on
    // the joints alone keep that to a few millimetres without slowing every contact.
    j.constraint->setOverrideNumSolverIterations(kJointIterations);
    // Two kinematic ends have nothing to solve; the solver skips the constraint until one is limp.
    j.constraint->setEnabled(!own->isKinematic_ || !other->isKinematic_);
    world->addConstraint(j.constraint.get(), true);  // joined bodies do not collide with each other
    j.bodyA = own->handle_;
    j.bodyB = other->handle_;
    joint.connected_ = true;
    ++connectedJoints;
    a.body->activate(true);
    b.body->activate(true);
}

void PhysicsWorld::Impl::Disconnect(int slot) {
    JointEntry& j = joints[static_cast<std::size_t>(slot)];
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    for (int s : {j.bodyA, j.bodyB})
        if (BodyEntry& b = body(s); b.rigidbody && b.inWorld) b.body->activate(true);
    j.bodyA = j.bodyB = -1;
    if (j.joint) j.joint->connected_ = false;
    --connectedJoints;
}

void PhysicsWorld::Impl::DisconnectBody(int bodySlot) {
    for (std::size_t s = 0; s < joints.size(); ++s)
        if (joints[s].bodyA == bodySlot || joints[s].bodyB == bodySlot) Disconnect(static_cast<int>(s));
}

void PhysicsWorld::Impl::ReconnectBody(int bodySlot) {
    for (std::size_t s = 0; s < joints.size(); ++s) {
        if (joints[s].bodyA != bodySlot && joints[s].bodyB != bodySlot) continue;
        Disconnect(static_cast<int>(s));
        Connect(static_cast<int>(s));
    }
}

void PhysicsWorld::Impl::ConnectPending() {
    for (std::size_t s = 0; s < joints.size(); ++s)
        if (joints[s].joint && !joints[s].constraint) Connect(static_cast<int>(s));
}

void PhysicsWorld::Impl::DisconnectAll() {
    for (std::size_t s = 0; s < joints.size(); ++s) {
        Disconnect(static_cast<int>(s));
        if (joints[s].joint) joints[s].joint->handle_ = -1;
        joints[s].joint = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.handle_ >= 0) return;
    Impl& impl = *impl_;
    int slot;
    if (!impl.freeJoints.empty()) {
        slot = impl.freeJoints.back();
        impl.freeJoints.pop_back();
    } else {
        slot = static_cast<int>(impl.joints.size());
        impl.joints.emplace_back();
    }
    JointEntry& j = impl.joints[static_cast<std::size_t>(slot)];
    j = JointEntry{};
    j.joint = &joint;
    joint.handle_ = slot;
    impl.Connect(slot);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    const int slot = joint.handle_;
    if (slot < 0) return;
    Impl& impl = *impl_;
    impl.Disconnect(slot);
    impl.joints[static_cast<std::size_t>(slot)] = JointEntry{};
    joint.handle_ = -1;
    impl.freeJoints.push_back(slot);
}

void PhysicsWorld::RebuildJoint(Joint& joint) {
    if (joint.handle_ < 0) return;
    impl_->Disconnect(joint.handle_);
    impl_->Connect(joint.handle_);
}

std::size_t PhysicsWorld::connectedJointCount() const { return impl_->connectedJoints; }

}  // namespace nw
