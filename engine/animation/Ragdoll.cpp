/*
 * Gives the bones of a figure physics bodies and switches them between following the animation and
 * falling freely. Awake builds a collider, a kinematic body and, below a parent bone, a joint for
 * each usable bone, and notes its rest pose. SetRagdollActive then flips the whole set and turns
 * the figure's own colliders and animator off or back on. bodies_, colliders_ and rest_ share one
 * index per built bone, while joints_ has no entry for a bone without a parent.
 */
#include "engine/animation/Ragdoll.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace nw {

namespace {

Collider& AddCollider(GameObject& bone, const RagdollBone& b) {
    switch (b.shape) {
        case RagdollShape::Box: {
            auto& box = bone.AddComponent<BoxCollider>();
            box.SetSize(b.size);
            box.SetCenter(b.center);
            return box;
        }
        case RagdollShape::Sphere: {
            auto& sphere = bone.AddComponent<SphereCollider>();
            sphere.SetRadius(b.radius);
            sphere.SetCenter(b.center);
            return sphere;
        }
        // Leaves the switch so that the capsule is built below, which also gives the function a
        // return on every path.
        case RagdollShape::Capsule:
            break;
    }
    auto& capsule = bone.AddComponent<CapsuleCollider>();
    capsule.SetRadius(b.radius);
    capsule.SetHeight(b.height);
    capsule.SetDirection(b.direction);
    capsule.SetCenter(b.center);
    return capsule;
}

// A kind other than Hinge gets a cone twist joint. The connected body is left for the caller to
// set after the axes and limits.
Joint& AddJoint(GameObject& bone, const RagdollBone& b) {
    if (b.joint == RagdollJointKind::Hinge) {
        auto& hinge = bone.AddComponent<HingeJoint>();
        hinge.SetLimits(b.lowerLimit, b.upperLimit);
        hinge.SetAxis(b.axis);
        return hinge;
    }
    auto& cone = bone.AddComponent<ConeTwistJoint>();
    cone.SetAxis(b.axis);
    cone.SetSwingAxis(b.swingAxis);
    cone.SetSwingSpan1(b.swingSpan1);
    cone.SetSwingSpan2(b.swingSpan2);
    cone.SetTwistSpan(b.twistSpan);
    return cone;
}

}  // namespace

void Ragdoll::Awake() {
    std::vector<std::string> built;  // bone paths, by index of bodies_
    for (const RagdollBone& b : bones) {
        Transform* bone = transform().Find(b.bone);
        // A path that leads back to this object is refused too, so the figure's own object never
        // becomes a limb.
        if (!bone || bone == &transform()) {
            Log::Warning(DebugName() + ": no bone \"" + b.bone + "\", left out");
            continue;
        }
        Rigidbody* parent = nullptr;
        if (!b.parent.empty()) {
            // `built` and bodies_ grow together at the end of the loop, so an index in one fits
            // the other. Parents must be listed before their children, and a bone left out takes
            // its dependants with it: without "Hips", a bone whose parent is "Hips" is dropped as
            // well.
            for (std::size_t i = 0; i < built.size(); ++i)
                if (built[i] == b.parent) parent = bodies_[i].Get();
            if (!parent) {
                Log::Warning(DebugName() + ": bone \"" + b.bone + "\" hangs from \"" + b.parent +
                             "\", which is not an earlier bone; left out");
                continue;
            }
        }
        GameObject& go = bone->gameObject();
        go.SetLayer(layer);
        Collider& collider = AddCollider(go, b);
        // Collider off and body kinematic is the resting state that SetRagdollActive(false)
        // returns to.
        collider.SetEnabled(false);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetMass(b.mass);
        body.SetDrag(drag);
        body.SetAngularDrag(angularDrag);
        body.SetSleepThreshold(sleepThreshold);
        body.SetAngularSleepThreshold(angularSleepThreshold);
        if (parent) {
            Joint& joint = AddJoint(go, b);
            joint.SetConnectedBody(parent);  // last: it connects in the pose the figure stands in now
            joints_.emplace_back(joint);
        }
        bodies_.emplace_back(body);
        colliders_.emplace_back(collider);
        // Local values, taken before any fall, so they still fit after the figure has moved
        // elsewhere.
        rest_.push_back(Rest{Ref<Transform>(bone), bone->localPosition(), bone->localRotation()});
        built.push_back(b.bone);
    }
}

void Ragdoll::SetRagdollActive(bool limp) {
    // A repeated call must do nothing: a second activation would clear turnedOff_ and find
    // everything already disabled, so nothing would be enabled again later.
    if (active_ == limp) return;
    active_ = limp;
    if (limp) {
        // The figure's standing collider would hold the limbs up, and its animator would pose them.
        turnedOff_.clear();
        // Only what is enabled now is noted, so a collider that was already off stays off
        // afterwards. Triggers are left alone.
        for (Collider* c : gameObject().GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger()) turnedOff_.emplace_back(c);
        if (Animator* animator = gameObject().GetComponent<Animator>(); animator && animator->enabled())
            turnedOff_.emplace_back(animator);
        for (const Ref<Component>& c : turnedOff_) c->SetEnabled(false);
        // Dynamic first: a limb keeps the velocity the animation gave it (a running figure falls
        // forward), which taking on its collider while still kinematic would zero.
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            if (bodies_[i]) bodies_[i]->SetIsKinematic(false);
            if (colliders_[i]) colliders_[i]->SetEnabled(true);
        }
        return;
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]) bodies_[i]->SetIsKinematic(true);
        if (colliders_[i]) colliders_[i]->SetEnabled(false);
    }
    // ApplyPose writes only to objects that have a curve, so a bone without one would otherwise
    // stay where it fell. Scale is not restored.
    for (const Rest& r : rest_)
        if (Transform* bone = r.bone.Get()) {
            bone->SetLocalPosition(r.position);
            bone->SetLocalRotation(r.rotation);
        }
    // Comes last, so the animator takes over from the rest pose. Components that no longer exist
    // are skipped.
    for (const Ref<Component>& c : turnedOff_)
        if (c) c->SetEnabled(true);
    turnedOff_.clear();
}

}  // namespace nw
