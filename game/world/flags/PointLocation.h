#pragma once
// A place to put something spawned: a position and a rotation.
#include "engine/core/Math.h"

namespace nw::game {

struct PointLocation {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

}  // namespace nw::game
