#pragma once
// A half-line: an origin and a direction (not necessarily of unit length).
#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace nw {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    // The point `distance` along the direction; the origin for a zero direction.
    Vector3 GetPoint(float distance) const {
        const float length = glm::length(direction);
        return length > 0 ? origin + direction * (distance / length) : origin;
    }
};

}  // namespace nw
