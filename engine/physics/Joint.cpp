/*
 * Setters store a value and have the physics world rebuild the constraint, while the angle getters
 * measure the present pose against the stored rest rotation. Changes to an anchor, the main axis
 * or the connected body go through RestChanged, which drops the rest pose first; limit changes go
 * straight to Changed and keep it. Without a handle a change is only stored.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace nw {

namespace {

// Degrees in [-180, 180).
float Wrap(float degrees) {
    // fmod keeps the sign of its input, so a negative remainder has to be lifted by a full turn:
    // -190 gives -10, then 350, and returns 170.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

void Joint::SetConnectedBody(const Ref<Rigidbody>& value) {
    if (connectedBody_ == value) return;
    connectedBody_ = value;
    RestChanged();
}

void Joint::SetAnchor(const Vector3& value) {
    if (anchor_ == value) return;
    anchor_ = value;
    RestChanged();
}

void Joint::SetConnectedAnchor(const Vector3& value) {
    if (connectedAnchor_ == value) return;
    connectedAnchor_ = value;
    RestChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    if (autoConfigure_ == value) return;
    autoConfigure_ = value;
    RestChanged();
}

void Joint::SetAxis(const Vector3& value) {
    if (axis_ == value) return;
    axis_ = value;
    RestChanged();
}

Vector3 Joint::anchorPosition() const { return transform().TransformPoint(anchor_); }

Vector3 Joint::connectedAnchorPosition() const {
    const Rigidbody* body = connectedBody_.Get();
    // Without a connected body the anchor is used as a world point.
    return body ? body->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
}

void Joint::OnEnable() { PhysicsWorld::Of(engine()).AddJoint(*this); }

void Joint::OnDisable() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RemoveJoint(*this);
}

void Joint::Changed() {
    if (handle_ >= 0) PhysicsWorld::Of(engine()).RebuildJoint(*this);
}

void Joint::RestChanged() {
    // Cleared before Changed, so that the rebuild already finds no rest pose.
    restTaken_ = false;
    Changed();
}

Quaternion Joint::RelativeRotation() const {
    const Rigidbody* body = connectedBody_.Get();
    if (!restTaken_ || !body) return Quaternion(1, 0, 0, 0);
    const Quaternion now = glm::inverse(body->transform().rotation()) * transform().rotation();
    // What is left after undoing the rest rotation is a turn in this body's own frame, so callers
    // can apply it to the local axis directly.
    return glm::normalize(glm::inverse(restRotation_) * now);
}

// ---------------------------------------------------------------------------------------------

void ConeTwistJoint::SetSwingAxis(const Vector3& value) {
    if (swingAxis_ == value) return;
    swingAxis_ = value;
    Changed();
}

void ConeTwistJoint::SetSwingSpan1(float degrees) {
    if (swingSpan1_ == degrees) return;
    swingSpan1_ = degrees;
    Changed();
}

void ConeTwistJoint::SetSwingSpan2(float degrees) {
    if (swingSpan2_ == degrees) return;
    swingSpan2_ = degrees;
    Changed();
}

void ConeTwistJoint::SetTwistSpan(float degrees) {
    if (twistSpan_ == degrees) return;
    twistSpan_ = degrees;
    Changed();
}

float ConeTwistJoint::swingAngle() const {
    const float length = glm::length(axis());
    if (length < 1e-6f) return 0;
    const Vector3 a = axis() / length;
    // Rounding can push the dot product just past 1, where acos gives NaN. A pure twist leaves the
    // axis in place and yields 0.
    const float cosine = std::clamp(glm::dot(RelativeRotation() * a, a), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// ---------------------------------------------------------------------------------------------

void HingeJoint::SetLowerLimit(float degrees) { SetLimits(degrees, upperLimit_); }

void HingeJoint::SetUpperLimit(float degrees) { SetLimits(lowerLimit_, degrees); }

void HingeJoint::SetLimits(float lower, float upper) {
    if (lowerLimit_ == lower && upperLimit_ == upper) return;
    lowerLimit_ = lower;
    upperLimit_ = upper;
    Changed();
}

float HingeJoint::angle() const {
    const float length = glm::length(axis());
    if (length < 1e-6f) return 0;
    const Quaternion d = RelativeRotation();
    const float along = glm::dot(Vector3(d.x, d.y, d.z), axis() / length);
    // For a turn about the axis, `along` is the sine and w the cosine of half the angle, hence the
    // doubling. A quaternion and its negation are the same rotation: 90 degrees may come out as
    // -270, which Wrap brings back to 90.
    return Wrap(glm::degrees(2 * std::atan2(along, d.w)));
}

}  // namespace nw
