#pragma once
// Placement records of the enemy managers: a patrol or spawn point, one wave of a level mode, and the
// marker that shows a patrol point in a level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "game/shared/SceneEnums.h"

namespace nw::game {

struct PointData {
    Vector3 location{0, 0, 0};
    Quaternion direction{1, 0, 0, 0};
};

// The enemies a level mode sends: `maximumEnemy` copies per wave, each of a template picked at random.
struct LevelSpawner {
    LevelMode levelMode = LevelMode::None;
    std::vector<TemplateRef> enemyStateMachines;
    int maximumEnemy = 0;
};

// Marks a patrol point in a level; no data, no behaviour.
class PointerPoint final : public nw::Component {};

}  // namespace nw::game
