#pragma once
// A baked navigation mesh: the tile cache that obstacles carve, the Detour mesh built from it and the
// query object every search goes through. Library types stay in the source file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace nw::detail {

// Bake input: world-space triangles, each with its area.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> indices;     // three per triangle
    std::vector<NavMeshArea> areas;
};

class NavWorld {
public:
    // Null, with the reason in `error`, when the settings or the geometry give no mesh.
    static std::unique_ptr<NavWorld> Build(const NavMeshBuildSettings& settings, const NavGeometry& geometry,
                                           std::string& error);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    const NavMeshBuildSettings& settings() const { return settings_; }
    const NavMeshData& data() const { return data_; }
    // Changes whenever tiles are rebuilt (obstacles), so holders of polygon ids know to check them.
    std::uint64_t version() const { return version_; }

    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance, int areaMask);
    void CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& out);
    NavMeshTriangulation Triangulate() const;

    // The polygon nearest to `point` within the box that locates path ends and agents.
    bool Locate(const Vector3& point, std::uint32_t& polygon, Vector3& nearest,
                int areaMask = kNavMeshAllAreas);
    Vector3 locateExtents() const { return locateExtents_; }

    // Box obstacles, turned about Y by `yaw` radians; the box is widened by the agent radius, as the
    // mesh keeps that clearance from walls. 0 when the cache is full. Changes apply at Flush.
    std::uint32_t AddObstacle(const Vector3& center, const Vector3& halfExtents, float yaw);
    void RemoveObstacle(std::uint32_t obstacle);
    // Rebuilds the tiles touched since the last flush; true when any was rebuilt.
    bool Flush();

    dtNavMesh* navMesh() const;
    dtNavMeshQuery* query() const;
    // The filter for all areas (agents) or for a mask.
    const dtQueryFilter* filter() const;
    const dtQueryFilter* Filter(int areaMask);

private:
    struct Impl;
    explicit NavWorld(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    NavMeshBuildSettings settings_;
    NavMeshData data_;
    Vector3 locateExtents_{1, 2, 1};
    std::uint64_t version_ = 1;
};

}  // namespace nw::detail
