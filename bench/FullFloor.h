#pragma once
// A floor the size of the game's: 70 x 40 m, a 3 m corridor with seven rooms on each side, a door
// into each and a window in each south room.
#include <string>

#include "engine/level/FloorPlan.h"

namespace nw::bench {

inline FloorPlan FullFloor() {
    FloorPlan plan;
    plan.rooms.push_back({"Corridor", {0, 70}, {18.5f, 21.5f}, true, {}, {}, {}});
    for (int i = 0; i < 7; ++i) {
        const float x0 = static_cast<float>(i) * 10, x1 = x0 + 10;
        plan.rooms.push_back({"North" + std::to_string(i), {x0, x1}, {21.5f, 40}, false, {}, {}, {}});
        plan.rooms.push_back({"South" + std::to_string(i), {x0, x1}, {0, 18.5f}, false, {}, {}, {}});
        PlanOpening door;
        door.room = "North" + std::to_string(i);
        door.wall = PlanWall::South;
        door.at = 3;
        door.width = 1.1f;
        plan.openings.push_back(door);
        door.room = "South" + std::to_string(i);
        door.wall = PlanWall::North;
        plan.openings.push_back(door);
        PlanWindow window;
        window.room = "South" + std::to_string(i);
        window.wall = PlanWall::South;
        window.at = 5;
        plan.windows.push_back(window);
    }
    return plan;
}

}  // namespace nw::bench
