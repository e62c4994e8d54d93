#pragma once
// What a laid-out floor plan is made of, as plain data: merged surface meshes (one per room, surface
// kind and chunk of the room's length) and the solid boxes behind them (floor and ceiling slabs, wall
// pieces between openings). Every surface faces into its room and winds its front faces clockwise
// (normal = cross(b - a, c - a)); texture coordinates are level metres over the surface's texture size,
// so patterns line up across pieces.
#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/level/FloorPlanLayout.h"

namespace nw {

NW_ENUM(LevelSurfaceKind, Floor, LowerWall, UpperWall, Ceiling, Frame, Glass)
NW_ENUM(LevelBoxKind, Floor, Ceiling, Wall)

struct LevelMeshData {
    int room = -1;
    LevelSurfaceKind surface = LevelSurfaceKind::Floor;
    int chunk = 0;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
};

struct LevelBox {
    LevelBoxKind kind = LevelBoxKind::Wall;
    int owner = -1;  // the room of a slab, the wall of a wall piece
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};

struct LevelGeometry {
    std::vector<LevelMeshData> meshes;  // by room, surface kind, chunk; none empty
    std::vector<LevelBox> boxes;
};

inline constexpr float kLevelSlabThickness = 0.2f;  // floor and ceiling slabs
inline constexpr float kLevelFrameDepth = 0.02f;    // how far a door frame stands out of the wall

LevelGeometry BuildLevelGeometry(const FloorPlanLayout& layout);

}  // namespace nw
