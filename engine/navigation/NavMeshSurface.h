#pragma once
// Bakes the navigation mesh from every active NavMeshSource: on its first frame (it runs before other
// components' first frames, so they find the mesh), or when Bake is called. The mesh is tiled, so
// obstacles carve it while the game runs. While the surface is enabled its mesh is the live one (the
// most recently baked or enabled surface wins); disabling it takes its mesh away, enabling it again
// brings the same mesh back. In a scene loaded asynchronously the bake runs while the scene loads:
// the geometry is gathered on the main thread, the mesh computed on a worker thread, and the result
// made the surface's on the main thread before the scene wakes; the mesh equals a bake on Start.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneBuild.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

class NavigationService;
namespace detail {
class NavWorld;
struct NavGeometry;
}  // namespace detail

class NavMeshSurface final : public Component, public SceneLoadWork {
public:
    static constexpr int kExecutionOrder = -1000;

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Bake settings; changes apply at the next bake.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 48;
    int maxObstacles = 256;
    NavMeshBuildSettings buildSettings() const;

    // Bakes now. False, with a warning in the log and the previous mesh kept, when nothing walkable
    // comes out.
    bool Bake();
    // Drops the baked mesh.
    void RemoveData();
    // Null until a bake succeeded.
    const NavMeshData* navMeshData() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    bool ContinueSceneLoad() override;

private:
    struct PendingBake;
    bool Refuse(const std::string& error);
    // Every active source's triangles in world space; false (and why) when one holds a bad point.
    bool GatherGeometry(detail::NavGeometry& geometry, std::string& error) const;
    void Adopt(std::unique_ptr<detail::NavWorld> baked);

    friend class NavigationService;
    std::unique_ptr<PendingBake> pending_;
    bool bakedWhileLoading_ = false;  // tried already: its first frame does not bake again
    NavigationService* service_ = nullptr;
    std::unique_ptr<detail::NavWorld> world_;
};

}  // namespace nw
