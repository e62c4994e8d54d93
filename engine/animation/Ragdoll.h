#pragma once
// A ragdoll for a figure: at creation it puts a rigid body, a collider and a joint on each bone of its
// table, all kinematic with their colliders off, so the animator drives the bones and the limbs touch
// nothing (they neither block characters nor count for a navigation bake). SetRagdollActive(true)
// makes it limp: the bodies are simulated from where the bones stand, the colliders come on, and the
// figure's own colliders and animator on this object are turned off while it lies there.
// SetRagdollActive(false) makes the bones kinematic again, puts them back in their rest pose and
// gives the figure back its colliders and animator.
//
//   {"type": "Ragdoll", "bones": [
//       {"bone": "Hips", "shape": "Box", "size": [0.32, 0.2, 0.2], "mass": 10},
//       {"bone": "Hips/Spine", "parent": "Hips", "shape": "Box", "center": [0, 0.23, 0],
//        "size": [0.36, 0.46, 0.2], "mass": 15, "joint": "ConeTwist", "axis": [0, 1, 0],
//        "swingSpan1": 30, "swingSpan2": 20, "twistSpan": 20},
//       {"bone": "Hips/UpperLeg.L/LowerLeg.L", "parent": "Hips/UpperLeg.L", "shape": "Capsule",
//        "center": [0, -0.2, 0], "radius": 0.06, "height": 0.44, "mass": 3, "joint": "Hinge",
//        "axis": [1, 0, 0], "lowerLimit": 0, "upperLimit": 140}]}
//
//   Ragdoll* ragdoll = gameObject().GetComponent<Ragdoll>();
//   ragdoll->SetRagdollActive(true);                    // dying: the figure falls limp
//   for (const Ref<Rigidbody>& limb : ragdoll->rigidbodies()) limb->AddForce(push, ForceMode::Impulse);
//
// Bone paths are under this object. A bone without a parent is a root of the ragdoll; every other
// bone is joined to its parent's body, anchored at its own pivot, and the pose at creation is the
// joints' rest pose. Hinge angles turn right-handed about the axis: with +X across a figure facing +Z,
// knees bend from 0 to +140 and elbows from 0 to -140. A bone path that is missing, or a parent that
// is not an earlier bone of the table, is reported and that bone is left out. Added from code, the
// table is filled while the object is still inactive, since the limbs are built when the ragdoll
// wakes. The bones go on `layer` (Ragdoll by default), so queries can pick them out or leave them out.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {

class Collider;
class Joint;
class Rigidbody;

NW_ENUM(RagdollShape, Box, Sphere, Capsule)
NW_ENUM(RagdollJointKind, ConeTwist, Hinge)

struct RagdollBone {
    std::string bone;    // path under the ragdoll's object: "Hips/Spine"
    std::string parent;  // the bone it hangs from; empty for the root
    RagdollShape shape = RagdollShape::Capsule;
    Vector3 center{0, 0, 0};         // of the collider, in the bone's space
    Vector3 size{0.2f, 0.2f, 0.2f};  // box: full extents
    float radius = 0.08f;            // sphere, capsule
    float height = 0.4f;             // capsule: end to end
    int direction = 1;               // capsule axis: 0 X, 1 Y, 2 Z
    float mass = 1;
    RagdollJointKind joint = RagdollJointKind::ConeTwist;
    Vector3 axis{0, 1, 0};       // hinge axis, or the cone's twist axis, in the bone's space
    Vector3 swingAxis{0, 0, 1};  // cone
    float swingSpan1 = 30, swingSpan2 = 30, twistSpan = 20;  // cone, degrees
    float lowerLimit = -90, upperLimit = 0;                  // hinge, degrees
};

class Ragdoll final : public Component {
public:
    // Builds its limbs before the figure's other components wake, so they find them there.
    static constexpr int kExecutionOrder = -200;

    // Content: read when the ragdoll is created.
    std::vector<RagdollBone> bones;
    int layer = LayerMask::kRagdoll;
    float drag = 0.05f;         // of every limb
    float angularDrag = 0.85f;  // damps the swinging of limp limbs
    // A lying ragdoll never quite stops trembling on its joints; below these it may sleep and cost
    // nothing (see Rigidbody).
    float sleepThreshold = 0.5f;
    float angularSleepThreshold = 2.5f;

    bool ragdollActive() const { return active_; }
    void SetRagdollActive(bool limp);

    // The limbs in the order of the table (bones left out are not there); the joints in the same
    // order without the root's.
    const std::vector<Ref<Rigidbody>>& rigidbodies() const { return bodies_; }
    const std::vector<Ref<Collider>>& colliders() const { return colliders_; }
    const std::vector<Ref<Joint>>& joints() const { return joints_; }

    void Awake() override;

private:
    struct Rest {
        Ref<Transform> bone;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
    };

    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Joint>> joints_;
    std::vector<Rest> rest_;
    std::vector<Ref<Component>> turnedOff_;  // the figure's own colliders and animator while limp
    bool active_ = false;
};

}  // namespace nw
