/*
 * Turns unusable bake input or an unusable carving box into a one-line reason, where an empty
 * string means accepted. Both checks share FindVertexOutOfReach for their points. The order of the
 * tests matters: comparisons and grid arithmetic come after the tests for finite numbers, as NaN
 * would slip through a comparison. The grid is only counted here, not built.
 */
#include "engine/navigation/detail/NavBakeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Limits.h"

namespace nw::detail {

namespace {

// %g keeps six significant digits, so 10000 prints as is and 1234567 as 1.23457e+06; either fits
// the buffer easily.
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string Point(const float* p) { return "(" + Num(p[0]) + ", " + Num(p[1]) + ", " + Num(p[2]) + ")"; }

// The sizes the bake works with: it keeps cells within 0.02..2 m and tiles within 16..240 cells.
double CellSize(const NavMeshBuildSettings& s) {
    // The finite test is needed because clamp lets NaN through. An infinite size also gives 0.2,
    // while a finite 5 becomes 2.
    return std::isfinite(s.cellSize) ? std::clamp(s.cellSize, 0.02f, 2.0f) : 0.2;
}
double TileCells(const NavMeshBuildSettings& s) { return std::clamp(s.tileSize, 16, 240); }

}  // namespace

std::optional<VertexOutOfReach> FindVertexOutOfReach(std::span<const float> vertices) {
    // Steps over whole points; one or two floats left at the end are ignored. The reported index
    // counts points, so float 6 starts point 2.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const float* p = &vertices[i];
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return VertexOutOfReach{i / 3, "is at " + Point(p) + ", not a finite point"};
        // Each axis is held to the limit by itself, height included; it is not the distance from
        // the origin.
        if (std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}) > limits::kMaxLevelCoordinate)
            return VertexOutOfReach{i / 3, "reaches " + Point(p) + ", more than " +
                                               Num(limits::kMaxLevelCoordinate) + " m from the origin"};
    }
    return std::nullopt;
}

std::string CheckBakeInput(const NavMeshBuildSettings& settings, const NavGeometry& geometry) {
    // A triangle counts only with three indices and an area: 10 indices with 2 areas make 2
    // triangles.
    const std::size_t triangles = std::min(geometry.indices.size() / 3, geometry.areas.size());
    if (triangles > limits::kMaxNavTriangles)
        return "the sources hold " + std::to_string(triangles) + " triangles, more than " +
               std::to_string(limits::kMaxNavTriangles);
    if (const auto bad = FindVertexOutOfReach(geometry.vertices))
        return "vertex " + std::to_string(bad->index) + " " + bad->reason;
    const std::size_t vertexCount = geometry.vertices.size() / 3;
    for (std::size_t i = 0; i < triangles * 3; ++i)
        if (geometry.indices[i] < 0 || static_cast<std::size_t>(geometry.indices[i]) >= vertexCount)
            return "triangle " + std::to_string(i / 3) + " names vertex " +
                   std::to_string(geometry.indices[i]) + " of " + std::to_string(vertexCount);
    // There is nothing to lay a grid over, and the bounds below start from the first vertex.
    if (vertexCount == 0) return {};

    // The grid as the bake lays it over the bounds, counted in double so that nothing overflows.
    float lo[2] = {geometry.vertices[0], geometry.vertices[2]}, hi[2] = {lo[0], lo[1]};
    for (std::size_t v = 0; v < vertexCount; ++v)
        for (int axis = 0; axis < 2; ++axis) {
            // Axis 0 reads x and axis 1 reads z; height does not affect the tile count.
            const float c = geometry.vertices[v * 3 + static_cast<std::size_t>(axis) * 2];
            lo[axis] = std::min(lo[axis], c);
            hi[axis] = std::max(hi[axis], c);
        }
    const double cell = CellSize(settings), tileCells = TileCells(settings);
    double tiles[2];
    // Rounds to the nearest cell, then up to whole tiles: 100 m at 0.2 m is 500 cells, which at 48
    // cells a tile makes 11 tiles.
    for (int axis = 0; axis < 2; ++axis)
        tiles[axis] = std::ceil(std::floor((hi[axis] - lo[axis]) / cell + 0.5) / tileCells);
    if (tiles[0] <= limits::kMaxNavTilesPerAxis && tiles[1] <= limits::kMaxNavTilesPerAxis &&
        tiles[0] * tiles[1] <= limits::kMaxNavTiles)
        return {};
    return "the geometry spans " + Num(hi[0] - lo[0]) + " x " + Num(hi[1] - lo[1]) + " m, " + Num(tiles[0]) +
           " x " + Num(tiles[1]) + " tiles of " + Num(cell * tileCells) + " m, more than " +
           std::to_string(limits::kMaxNavTiles) + " (or " + std::to_string(limits::kMaxNavTilesPerAxis) +
           " along a side); raise the cell or tile size, or bring the sources closer together";
}

// The size is checked as full sides, so a half extent of 3 counts as 6 m.
std::string CheckObstacle(const Vector3& center, const Vector3& halfExtents, float yaw) {
    const float c[3] = {center.x, center.y, center.z};
    const Vector3 size = halfExtents * 2.0f;
    const float s[3] = {size.x, size.y, size.z};
    if (const auto bad = FindVertexOutOfReach(c)) return "its box " + bad->reason;
    // Must come before the size limit, since max and the comparison cannot be relied on with NaN.
    // It also catches a side that became infinite when doubled.
    if (!std::isfinite(s[0]) || !std::isfinite(s[1]) || !std::isfinite(s[2]) || !std::isfinite(yaw))
        return "its box is " + Point(s) + " m turned by " + Num(yaw) + " radians, not finite";
    if (std::max({s[0], s[1], s[2]}) > limits::kMaxNavObstacleSize)
        return "its box is " + Num(s[0]) + " x " + Num(s[1]) + " x " + Num(s[2]) + " m, more than " +
               Num(limits::kMaxNavObstacleSize) + " m along a side";
    return {};
}

}  // namespace nw::detail
