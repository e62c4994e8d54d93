#pragma once
// What the navigation bake refuses before Recast sees it: points that are not finite or lie beyond
// limits::kMaxLevelCoordinate, indices outside the vertices, more triangles than
// limits::kMaxNavTriangles, and a grid of more tiles than limits::kMaxNavTilesPerAxis or
// limits::kMaxNavTiles at the surface's cell and tile size. Each would overflow the bake's counts,
// or make it run for minutes.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/navigation/detail/NavWorld.h"

namespace nw::detail {

// The first point of `vertices` (x, y, z each) out of reach, with why: "is at (nan, 0, 1), not a
// finite point" or "reaches (20000, 0, 5), more than 10000 m from the origin".
struct VertexOutOfReach {
    std::size_t index = 0;
    std::string reason;
};
std::optional<VertexOutOfReach> FindVertexOutOfReach(std::span<const float> vertices);

// Why the bake cannot take `geometry` at `settings`, in one line; empty when it can.
std::string CheckBakeInput(const NavMeshBuildSettings& settings, const NavGeometry& geometry);

// Why a carving box (world space) cannot go into the tile cache: not finite, beyond
// limits::kMaxLevelCoordinate, or more than limits::kMaxNavObstacleSize along a side. Empty when it can.
std::string CheckObstacle(const Vector3& center, const Vector3& halfExtents, float yaw);

}  // namespace nw::detail
