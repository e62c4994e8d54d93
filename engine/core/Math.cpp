/*
 * Converts between Euler angles in degrees and quaternions, builds look rotations and measures
 * angles. Inputs are normalized or divided by their length first, so callers need not pass unit
 * values.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace nw::math {

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Values a hair under 360 come from rounding; report them as 0.
    if (d >= 359.9995f) d = 0;
    return d;
}
}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vector3 EulerAngles(const Quaternion& q) {
    float y = 0, x = 0, z = 0;
    // The results come out in the order y, x, z, matching the YXZ composition in Euler.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    // Too short to hold a direction; dividing by its length would blow up.
    if (len < 1e-6f) return Identity();
    const Vector3 f = forward / len;
    // With up +Y and forward +Z this gives +X, the engine's right.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);  // looking straight up or down
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local X, Y, Z axes in world space
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& a, const Vector3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    // Written as a negation so that NaN lengths also return 0.
    if (!(lengths > 0)) return 0;
    // Rounding can push the cosine just past 1 or -1, where acos returns NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. A dot of 0.7071
    // gives 2 x 45 = 90 degrees, and the result never exceeds 180.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace nw::math
