/*
 * Measures how far a point lies off a facing direction and tests whether it falls inside a field
 * of view. SightCone works out the cosine of half the width once, so Contains settles clear cases
 * without an arccosine and asks SightAngle only near the edge, where the two must agree.
 */
#include "game/enemies/sensing/EnemySight.h"

#include <algorithm>
#include <cmath>

namespace nw::game {
namespace {

// Directions shorter than this have none.
constexpr float kMinimumDistance = 0.00001f;
// Cosines this close to the edge's are decided by the angle itself.
constexpr float kCosineMargin = 1e-4f;

}  // namespace

float SightAngle(const Vector3& from, const Vector3& forward, const Vector3& to) {
    const Vector3 offset = to - from;
    const float distance = glm::length(offset);
    const Vector3 direction = distance > kMinimumDistance ? offset / distance : Vector3(0);
    const float lengths = std::sqrt(glm::dot(direction, direction) * glm::dot(forward, forward));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(direction, forward) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

SightCone::SightCone(const Vector3& from, const Vector3& forward, float degreeSight)
    : from_(from),
      forward_(forward),
      forwardLength_(glm::length(forward)),
      halfDegrees_(degreeSight / 2),
      halfCosine_(std::cos(glm::radians(std::clamp(degreeSight / 2, 0.0f, 180.0f)))) {}

bool SightCone::Contains(const Vector3& to) const {
    const Vector3 offset = to - from_;
    const float distance = glm::length(offset);
    if (distance <= kMinimumDistance || forwardLength_ * forwardLength_ < 1e-15f) return 0 < halfDegrees_;
    const float cosine = glm::dot(offset, forward_) / (distance * forwardLength_);
    // A larger cosine means a smaller angle: for a 90 degree field the edge is about 0.707, so 0.8
    // is inside and 0.6 outside.
    if (cosine > halfCosine_ + kCosineMargin) return halfDegrees_ > 0;
    if (cosine < halfCosine_ - kCosineMargin) return false;
    return SightAngle(from_, forward_, to) < halfDegrees_;
}

}  // namespace nw::game
