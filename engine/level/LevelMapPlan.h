#pragma once
// A plan of a floor for a map camera: flat, unlit plates on a layer of their own, one per room (a
// light edge under a dark floor) and one across each doorway, built from the sibling LevelBuilder's
// layout on the first frame. A map camera that draws only that layer shows the floor's rooms:
//
//   {"name": "Level", "components": [{"type": "LevelBuilder", "plan": "levels/floor-1.json"},
//                                    {"type": "LevelMapPlan"}]}
//
// The plates are children of the level's object, under "Map Plan", so they follow it.
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

namespace nw {

class LevelMapPlan final : public Component {
public:
    int layer = LayerMask::kMinimap;
    Color edgeColor{0.42f, 0.55f, 0.52f, 1};
    Color floorColor{0.1f, 0.12f, 0.13f, 1};
    float corridorShade = 0.8f;  // corridors a little darker than rooms
    float height = 0.1f;         // above the level's floor
    float edgeWidth = 0.25f;     // how far the edge shows round a room

    void Start() override;
    // The number of plates built (0 before the first frame or without a built level).
    int plates() const { return plates_; }

private:
    int plates_ = 0;
};

}  // namespace nw
