#include "game/enemies/sensing/EnemySight.h"

#include <algorithm>
#include <cmath>

namespace nw::game {

float SightAngle(const Vector3& from, const Vector3& forward, const Vector3& to) {
    const Vector3 offset = to - from;
    const float distance = glm::length(offset);
    const Vector3 direction = distance > 0.00001f ? offset / distance : Vector3(0);
    const float lengths = std::sqrt(glm::dot(direction, direction) * glm::dot(forward, forward));
    if (lengths < 1e-15f) return 0;
    const float cosine = std::clamp(glm::dot(direction, forward) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace nw::game
