#pragma once
// Joints hold the rigid body on their own object to a connected body: a cone-twist joint (a ball
// socket with a swing cone and a twist range: shoulders, hips, neck) or a hinge (one axis with a low
// and a high angle: elbows, knees). They act while the joint is enabled and both bodies are in the
// physics world; a body that leaves the world (disabled, destroyed) takes the constraint with it and
// the joint connects again when both are back.
//
//   {"type": "HingeJoint", "connectedBody": "Hips/UpperLeg.L", "axis": [1, 0, 0],
//    "lowerLimit": 0, "upperLimit": 140}                 (the body is named by its path in the file)
//
//   auto& knee = lowerLeg.AddComponent<HingeJoint>();
//   knee.SetLimits(0, 140);
//   knee.SetConnectedBody(upperLegBody);  // connects now: the present pose is the rest pose
//
// Anchors and axes are in their object's local space. The pose both bodies are in when the joint
// first connects is its rest pose: the angles and limits count from it. With
// autoConfigureConnectedAnchor on (the default), connectedAnchor is taken from that pose too, so the
// anchors coincide where the joint starts. Changing the anchor, the axes or the connected body takes
// a new rest pose at the next connection.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    const Ref<Rigidbody>& connectedBody() const { return connectedBody_; }
    void SetConnectedBody(const Ref<Rigidbody>& value);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& value);
    const Vector3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& value);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // The hinge's axis; the cone's twist axis.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& value);

    // Both bodies are in the world and the constraint holds them.
    bool isConnected() const { return handle_ >= 0 && connected_; }
    // Where the two anchors are in the world now; they drift apart only as far as the solver lets them.
    Vector3 anchorPosition() const;
    Vector3 connectedAnchorPosition() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a limit changed.
    void Changed();
    // This body's rotation away from its rest pose relative to the connected body (identity until
    // the joint has connected once).
    Quaternion RelativeRotation() const;

private:
    friend class PhysicsWorld;
    void RestChanged();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0, 0, 0};
    Vector3 connectedAnchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    bool autoConfigure_ = true;
    // The rest pose: this body's rotation in the connected body's space when it was taken.
    Quaternion restRotation_{1, 0, 0, 0};
    bool restTaken_ = false;
    bool connected_ = false;
    int handle_ = -1;  // slot in the world while enabled
};

// Swing within a cone around the twist axis and twist about it, within ± the spans (degrees).
// swingSpan1 limits the swing about swingAxis, swingSpan2 the swing about axis × swingAxis.
class ConeTwistJoint final : public Joint {
public:
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& value);
    float swingSpan1() const { return swingSpan1_; }
    void SetSwingSpan1(float degrees);
    float swingSpan2() const { return swingSpan2_; }
    void SetSwingSpan2(float degrees);
    float twistSpan() const { return twistSpan_; }
    void SetTwistSpan(float degrees);

    // The angle (degrees) between the twist axis now and at rest, as seen from the connected body.
    float swingAngle() const;

private:
    Vector3 swingAxis_{0, 0, 1};
    float swingSpan1_ = 45;
    float swingSpan2_ = 45;
    float twistSpan_ = 20;
};

// Turns about the axis between lowerLimit and upperLimit (degrees, right-handed about the axis, 0 at
// rest). Equal limits lock it; a lower limit above the upper one leaves it free.
class HingeJoint final : public Joint {
public:
    float lowerLimit() const { return lowerLimit_; }
    void SetLowerLimit(float degrees);
    float upperLimit() const { return upperLimit_; }
    void SetUpperLimit(float degrees);
    void SetLimits(float lower, float upper);

    // This body's turn about the axis from its rest pose, relative to the connected body (degrees).
    float angle() const;

private:
    float lowerLimit_ = -90;
    float upperLimit_ = 90;
};

}  // namespace nw
