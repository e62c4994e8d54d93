#pragma once
// The navigation service's state, shared by the service and the navigation components' sources.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavCrowd.h"

namespace nw {

namespace detail {
class NavWorld;
}

struct NavigationService::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    struct Obstacle {
        NavMeshObstacle* owner = nullptr;
        std::uint32_t ref = 0;  // in the live mesh; 0 when not carved
        Vector3 center{0};
        Vector3 halfExtents{0};
        float yaw = 0;
        bool dirty = false;
        bool refused = false;  // cannot carve as it is, and has said so
    };

    Engine& engine;
    std::vector<NavMeshSurface*> surfaces;  // enabled ones, the most recently baked or enabled last
    NavMeshSurface* liveSurface = nullptr;
    detail::NavWorld* world = nullptr;  // the live surface's mesh
    detail::NavCrowd crowd;

    std::vector<Obstacle> obstacles;
    std::vector<int> freeObstacles;
    std::size_t obstacleCount = 0;
    bool obstaclesChanged = false;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void SurfaceBaked(NavMeshSurface& surface, detail::NavWorld* replaced);
    // Picks the live mesh again; `dying` is a mesh about to be freed, which needs no clean-up.
    void Refresh(detail::NavWorld* dying);

    int AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(int slot);
    void MarkObstacle(int slot);
    void PollObstacles();
    // Carves pending obstacle changes; true when tiles were rebuilt.
    bool ApplyObstacles();
    // The live mesh with every obstacle change applied (and agents told), or null.
    detail::NavWorld* Ready();
};

}  // namespace nw
