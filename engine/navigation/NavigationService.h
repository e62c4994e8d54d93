#pragma once
// Navigation: the live navigation mesh (baked by a NavMeshSurface), queries on it, the agents that walk
// it and the obstacles that carve it.
//
// One mesh is live at a time: that of the enabled surface baked or enabled last. Each frame, after the
// component updates, the service applies obstacle changes (enabled, disabled, moved or resized boxes
// rebuild the tiles they touch), lets agents whose paths crossed those tiles plan again, then moves the
// agents on scaled time. Queries see obstacle changes made earlier in the frame; a moved obstacle is
// noticed in the service's update.
//
// Queries return nothing (no point, an invalid path, an empty triangulation) while no mesh is live.
//
// app/EngineSetup composes the service; in an engine built bare the first navigation component adds
// it through Of(). Adding a second one later would leave the components with the first.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceOrder.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavigationService final : public EngineService {
public:
    NavigationService();  // for the current engine
    explicit NavigationService(Engine& engine);
    ~NavigationService() override;
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    // The service app/EngineSetup composed. An engine built bare (unit tests) gets one on first use: a
    // convenience, since its place in the frame comes from ServiceOrder.h.
    static NavigationService& Of(Engine& engine);

    bool hasNavMesh() const;
    // What the live mesh's bake produced; null while none is live.
    const NavMeshData* liveData() const;

    // The mesh point nearest `point` no farther than `maxDistance`.
    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance,
                                          int areaMask = kNavMeshAllAreas);
    // Start and end are moved onto the mesh from up to about a metre away (more for large agents).
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, int areaMask = kNavMeshAllAreas);
    // The same into `path`, reusing its storage; true unless the path is invalid.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                       int areaMask = kNavMeshAllAreas);
    NavMeshTriangulation CalculateTriangulation();

    std::size_t agentCount() const;
    std::size_t obstacleCount() const;

    int order() const override { return service_order::kNavigation; }
    void OnUpdate() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;
    struct Impl;
    Impl& impl() { return *impl_; }
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
