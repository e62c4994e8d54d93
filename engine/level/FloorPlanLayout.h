#pragma once
// A floor plan checked and resolved: surfaces filled in, walls found (each stretch of wall between
// the same two rooms, or a room and the outside, once), openings and windows placed on them. A bad
// plan, also one past the limits of engine/core/Limits.h (coordinates, sizes, counts, pieces), is a
// ContentError naming the plan's file, the JSON pointer of the culprit and the reason.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/level/FloorPlan.h"

namespace nw {

struct LevelSurface {
    GeneratedTexture texture = GeneratedTexture::None;
    Color color = Color::White();
    float glossiness = 0;
    float textureSize = 1;
};

struct LayoutRoom {
    std::string name;
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    float ceilingHeight = 3;
    float wainscotHeight = 1.4f;
    bool corridor = false;
    LevelSurface floor, lowerWall, upperWall, ceiling;

    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// A hole through a wall: a doorway (bottom 0) or a window.
struct LayoutOpening {
    std::string pointer;   // "/openings/2", "/windows/0"
    int room = -1;         // the room it was written for (it owns the reveal, frame and glass)
    int otherRoom = -1;    // the room beyond, -1 for the outside
    int wall = -1;         // index into FloorPlanLayout::walls
    float u0 = 0, u1 = 0;  // along the wall, level coordinates
    float bottom = 0, top = 0;
    bool frame = false;
    bool glass = false;
    TemplateRef door;
    bool doorFlip = false;
    std::string doorName;
    // Yaw (degrees) that turns local +Z into `room`, and the bottom centre in level space.
    float facingYaw = 0;
    Vector3 center{0, 0, 0};
};

// A straight stretch of wall with the same room (or none) on each side.
struct LayoutWall {
    // 0: the wall lies on the line x = line and runs along Z; 1: on z = line, running along X.
    int axis = 0;
    float line = 0;
    float from = 0, to = 0;  // along the wall
    int minusRoom = -1;      // the room on the lower-coordinate side, -1 for the outside
    int plusRoom = -1;
    float height = 0;           // the higher of the two ceilings
    std::vector<int> openings;  // sorted along the wall
};

struct FloorPlanLayout {
    std::string file;
    float wallThickness = 0.2f;
    float chunkLength = 8;
    Color frameColor;
    float frameWidth = 0.08f;
    Color glassColor;
    std::vector<LayoutRoom> rooms;
    std::vector<LayoutWall> walls;
    std::vector<LayoutOpening> openings;

    // The room holding a point of the floor (level space), -1 outside every room.
    int RoomAt(float x, float z) const;
    // How many pieces `chunkLength` cuts the room's long side into: 1 when it is 0, never more than
    // limits::kMaxRoomChunks (a checked plan stays within that; this holds for any layout).
    int ChunkCount(const LayoutRoom& room) const;
};

// `file` is the plan's name as errors show it ("content/levels/sandbox.json").
FloorPlanLayout LayOutFloorPlan(const FloorPlan& plan, const std::string& file);

}  // namespace nw
