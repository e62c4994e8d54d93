#pragma once
// A floor plan as content writes it (a data asset under levels/, {"type": "FloorPlan", ...}).
// Lengths are metres in the level's own space: the floor at y = 0, rooms as x/z rectangles. Rooms
// that share an edge share a wall, centred on the edge and `wallThickness` thick; the outer edges of
// the plan get walls too. Openings and windows are cut into a room's wall:
//
//   {"type": "FloorPlan", "wallThickness": 0.2, "ceilingHeight": 3,
//    "rooms": [{"name": "Corridor", "x": [-1.5, 1.5], "z": [0, 28], "corridor": true},
//              {"name": "Ward", "x": [1.5, 9.5], "z": [2, 10],
//               "surfaces": {"floor": {"color": [0.6, 0.62, 0.58]}}}],
//    "openings": [{"room": "Ward", "wall": "West", "at": 2, "width": 1.2, "height": 2.1,
//                  "door": "templates/furniture/door.json"}],
//    "windows": [{"room": "Ward", "wall": "East", "at": 4, "width": 1.6, "sill": 0.9, "top": 2.2}],
//    "props": [{"template": "templates/lamp.json", "position": [0, 0, 6], "yaw": 90}]}
//
// Walls: North is the room's +Z edge, South its -Z edge, East +X, West -X. "at" is the distance of
// the opening's centre from the wall's lower-coordinate corner (the -X end of a North or South wall,
// the -Z end of an East or West wall), measured on the room's edge line.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/TextureGenerator.h"

namespace nw {

NW_ENUM(PlanWall, North, South, East, West)

// How one surface looks. Unset values come from the plan's "surfaces", then from the house look.
struct PlanSurface {
    std::optional<GeneratedTexture> texture;
    std::optional<Color> color;
    std::optional<float> glossiness;
    std::optional<float> textureSize;  // metres per texture repeat
};

struct PlanSurfaces {
    PlanSurface floor;
    PlanSurface lowerWall;  // below the wainscot height (tiles)
    PlanSurface upperWall;  // above it (plaster)
    PlanSurface ceiling;
};

struct PlanRoom {
    std::string name;
    Vector2 x{0, 0};  // from, to
    Vector2 z{0, 0};
    bool corridor = false;
    std::optional<float> ceilingHeight;
    std::optional<float> wainscotHeight;
    PlanSurfaces surfaces;
};

// A doorway or passage: from the floor up to `height`.
struct PlanOpening {
    std::string name;  // names the door object, when there is a door
    std::string room;
    PlanWall wall = PlanWall::North;
    float at = 0;
    float width = 1.0f;
    float height = 2.1f;
    bool frame = true;
    // Placed at the opening's bottom centre, its width along local X and local +Z facing into
    // `room` (turned round when doorFlip is set).
    TemplateRef door;
    bool doorFlip = false;
};

// A hole in the wall from `sill` to `top`; the wall stays closed below and above it.
struct PlanWindow {
    std::string room;
    PlanWall wall = PlanWall::North;
    float at = 0;
    float width = 1.2f;
    float sill = 0.9f;
    float top = 2.1f;
    bool frame = true;
    bool glass = true;  // a dark pane in the hole (no collider)
};

struct PlanProp {
    TemplateRef templ;
    std::string name;  // renames the instance
    Vector3 position{0, 0, 0};
    float yaw = 0;  // degrees about +Y
};

struct FloorPlan {
    float wallThickness = 0.2f;
    float ceilingHeight = 3.0f;
    float wainscotHeight = 1.4f;
    // Room geometry is cut into pieces about this long along the room's long side, so a lamp lights
    // only the pieces in its reach (0: one piece per room).
    float chunkLength = 8.0f;
    PlanSurfaces surfaces;
    Color frameColor{0.30f, 0.32f, 0.29f, 1};
    float frameWidth = 0.08f;
    Color glassColor{0.02f, 0.025f, 0.03f, 1};
    std::vector<PlanRoom> rooms;
    std::vector<PlanOpening> openings;
    std::vector<PlanWindow> windows;
    std::vector<PlanProp> props;
};

}  // namespace nw
