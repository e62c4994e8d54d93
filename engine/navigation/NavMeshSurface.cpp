#include "engine/navigation/NavMeshSurface.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/navigation/detail/NavigationServiceImpl.h"

namespace nw {

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.maxObstacles = maxObstacles;
    return s;
}

bool NavMeshSurface::Bake() {
    detail::NavGeometry geometry;
    for (const NavMeshSource* source : engine().FindObjectsOfType<NavMeshSource>())
        if (source->enabled())
            source->AppendWorldGeometry(geometry.vertices, geometry.indices, geometry.areas);
    std::string error;
    std::unique_ptr<detail::NavWorld> baked = detail::NavWorld::Build(buildSettings(), geometry, error);
    if (!baked) {
        Log::Warning("NavMeshSurface on " + gameObject().name() + " baked nothing: " + error);
        return false;
    }
    std::unique_ptr<detail::NavWorld> replaced = std::move(world_);
    world_ = std::move(baked);
    if (service_) service_->impl().SurfaceBaked(*this, replaced.get());
    return true;
}

void NavMeshSurface::RemoveData() {
    if (!world_) return;
    std::unique_ptr<detail::NavWorld> removed = std::move(world_);
    if (service_) service_->impl().Refresh(removed.get());
}

const NavMeshData* NavMeshSurface::navMeshData() const { return world_ ? &world_->data() : nullptr; }

void NavMeshSurface::OnEnable() {
    service_ = &NavigationService::Of(engine());
    service_->impl().AddSurface(*this);
}

void NavMeshSurface::Start() {
    if (!world_) Bake();
}

void NavMeshSurface::OnDisable() {
    if (service_) service_->impl().RemoveSurface(*this);
    service_ = nullptr;
}

}  // namespace nw
