/*
 * Holds a box as centre and half extents and derives its corners by plain sums.
 */
#pragma once
// An axis-aligned box: centre and half extents.
#include <algorithm>

#include "engine/core/Math.h"

namespace nw {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // Points on a face count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Each lo must not exceed its hi, or the extents turn negative and Contains fails everywhere.
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace nw
