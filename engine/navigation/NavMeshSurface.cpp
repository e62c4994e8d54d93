#include "engine/navigation/NavMeshSurface.h"

#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavBakeCheck.h"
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
    const auto refuse = [&](const std::string& error) {
        Log::Warning("NavMeshSurface on " + gameObject().name() + " baked nothing: " + error);
        return false;
    };
    detail::NavGeometry geometry;
    for (const NavMeshSource* source : engine().FindObjectsOfType<NavMeshSource>()) {
        if (!source->enabled()) continue;
        const std::size_t first = geometry.vertices.size();
        source->AppendWorldGeometry(geometry.vertices, geometry.indices, geometry.areas);
        // Checked source by source, so the warning can say which one holds the bad point.
        const auto added = std::span<const float>(geometry.vertices).subspan(first);
        if (const auto bad = detail::FindVertexOutOfReach(added)) {
            const std::size_t boxCorners = source->boxes.size() * NavMeshSource::kBoxCorners;
            const std::string what = bad->index < boxCorners
                                         ? "box " + std::to_string(bad->index / NavMeshSource::kBoxCorners)
                                         : "vertex " + std::to_string(bad->index - boxCorners);
            return refuse("NavMeshSource on " + source->gameObject().name() + ": " + what + " " +
                          bad->reason);
        }
    }
    std::string error;
    std::unique_ptr<detail::NavWorld> baked = detail::NavWorld::Build(buildSettings(), geometry, error);
    if (!baked) return refuse(error);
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
