#pragma once
// One place an item spawner can put an item. The UID tells the points of a scene apart, so a taken
// item can free exactly the point it came from.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nw::game {

struct SpawnPointData {
    // The placed item becomes its child; none for an item placed by hand in the scene.
    Ref<Transform> spawnPoint;
    bool isPointUsed = false;
    std::string UID;
};

}  // namespace nw::game
