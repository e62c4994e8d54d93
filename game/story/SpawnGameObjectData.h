#pragma once
// An object a story step spawns when it starts: a copy of `gameObject` under `parent`.
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace nw::game {

struct SpawnGameObjectData {
    TemplateRef gameObject;
    Ref<Transform> parent;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    // After spawning, set position and rotation again as local values relative to `parent`.
    bool setOnLocal = false;
};

}  // namespace nw::game
