#pragma once
// Value types of the navigation service: areas, paths, the mesh's triangulation, bake settings and what
// a bake produced.
#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

// Every area a query may use. Bit n of an area mask stands for area n.
inline constexpr int kNavMeshAllAreas = -1;

// What a piece of bake geometry is. Not-walkable geometry still blocks (a table top, a counter), it
// only never carries the mesh itself.
NW_ENUM(NavMeshArea, Walkable, NotWalkable)

// Complete: the path reaches the requested end. Partial: the end is not reachable; the path stops at
// the reachable point nearest to it. Invalid: the start or the end is not on the mesh.
NW_ENUM(NavMeshPathStatus, Complete, Partial, Invalid)

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // From the start (on the mesh) to the end, where the path turns. Empty when invalid.
    std::vector<Vector3> corners;

    void Clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
};

// The whole mesh as triangles. Vertices shared by polygons (also across tiles) appear once.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // metres kept clear of walls
    float agentHeight = 2.0f;  // clearance needed under ceilings
    float agentClimb = 0.4f;   // highest step
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.2f;     // horizontal voxel size
    float cellHeight = 0.1f;   // vertical voxel size
    int tileSize = 48;         // cells per tile side (16..240)
    int maxObstacles = 256;    // carving obstacles at once
};

// What a bake produced.
struct NavMeshData {
    Vector3 boundsMin{0};
    Vector3 boundsMax{0};
    int tileCount = 0;
    int polygonCount = 0;
    double bakeMilliseconds = 0;
};

}  // namespace nw
