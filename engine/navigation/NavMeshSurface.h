#pragma once
// Bakes the navigation mesh from every active NavMeshSource: on its first frame (it runs before other
// components' first frames, so they find the mesh), or when Bake is called. The mesh is tiled, so
// obstacles carve it while the game runs. While the surface is enabled its mesh is the live one (the
// most recently baked or enabled surface wins); disabling it takes its mesh away, enabling it again
// brings the same mesh back.
#include <memory>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

class NavigationService;
namespace detail {
class NavWorld;
}

class NavMeshSurface final : public Component {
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

private:
    friend class NavigationService;
    NavigationService* service_ = nullptr;
    std::unique_ptr<detail::NavWorld> world_;
};

}  // namespace nw
