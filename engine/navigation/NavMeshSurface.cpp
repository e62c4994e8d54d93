/*
 * Bakes the geometry of the enabled sources into a navigation world and hands it to the service.
 * Bake does this at once, while ContinueSceneLoad spreads it over repeated calls with the
 * computation on a worker; both gather through GatherGeometry and finish in Adopt or Refuse. A
 * failed bake leaves the previous world in place. Start bakes only if there is no world and
 * loading has not already tried.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <chrono>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavBakeCheck.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/navigation/detail/NavigationServiceImpl.h"

namespace nw {

// What travels back from the worker: the world, or null with an error, plus the log lines written
// meanwhile. The future comes from std::async, so destroying it during a bake waits for the worker
// to finish.
struct NavMeshSurface::PendingBake {
    struct Result {
        std::unique_ptr<detail::NavWorld> world;
        std::string error;
        std::vector<LogCapture::Entry> log;
    };
    std::future<Result> result;
};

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

// Returns false so that Bake can report and leave in one statement.
bool NavMeshSurface::Refuse(const std::string& error) {
    Log::Warning("NavMeshSurface on " + gameObject().name() + " baked nothing: " + error);
    return false;
}

bool NavMeshSurface::GatherGeometry(detail::NavGeometry& geometry, std::string& error) const {
    for (const NavMeshSource* source : engine().FindObjectsOfType<NavMeshSource>()) {
        if (!source->enabled()) continue;
        // Counts floats, not vertices. The check then sees just this source's part, and the index
        // it reports starts from 0 at the source.
        const std::size_t first = geometry.vertices.size();
        source->AppendWorldGeometry(geometry.vertices, geometry.indices, geometry.areas);
        // Checked source by source, so the warning can say which one holds the bad point.
        const auto added = std::span<const float>(geometry.vertices).subspan(first);
        if (const auto bad = detail::FindVertexOutOfReach(added)) {
            // Splits the index at the end of the boxes' corners. With two boxes that is 16: index
            // 11 is in box 1, and index 18 is vertex 2.
            const std::size_t boxCorners = source->boxes.size() * NavMeshSource::kBoxCorners;
            const std::string what = bad->index < boxCorners
                                         ? "box " + std::to_string(bad->index / NavMeshSource::kBoxCorners)
                                         : "vertex " + std::to_string(bad->index - boxCorners);
            error = "NavMeshSource on " + source->gameObject().name() + ": " + what + " " + bad->reason;
            return false;
        }
    }
    return true;
}

void NavMeshSurface::Adopt(std::unique_ptr<detail::NavWorld> baked) {
    // The old world is held until the end of the method, because the service is given a pointer to
    // it while switching over. On a first bake that pointer is null.
    std::unique_ptr<detail::NavWorld> replaced = std::move(world_);
    world_ = std::move(baked);
    if (service_) service_->impl().SurfaceBaked(*this, replaced.get());
}

bool NavMeshSurface::Bake() {
    detail::NavGeometry geometry;
    std::string error;
    if (!GatherGeometry(geometry, error)) return Refuse(error);
    std::unique_ptr<detail::NavWorld> baked = detail::NavWorld::Build(buildSettings(), geometry, error);
    if (!baked) return Refuse(error);
    Adopt(std::move(baked));
    return true;
}

// Called again until it returns true, which means loading need not wait any longer, not that the
// bake succeeded.
bool NavMeshSurface::ContinueSceneLoad() {
    if (!pending_) {
        if (world_ || bakedWhileLoading_) return true;
        // Set before anything can fail, so a refused bake is tried neither by the next call nor by
        // Start.
        bakedWhileLoading_ = true;
        detail::NavGeometry geometry;
        std::string error;
        if (!GatherGeometry(geometry, error)) {
            Refuse(error);
            return true;
        }
        // Only the computation goes to the worker: it owns its input and touches no engine object.
        pending_ = std::make_unique<PendingBake>();
        pending_->result =
            std::async(std::launch::async, [settings = buildSettings(), geometry = std::move(geometry)] {
                PendingBake::Result r;
                // Collects what Build logs on the worker, to be replayed later by the thread that
                // polls.
                LogCapture capture;
                r.world = detail::NavWorld::Build(settings, geometry, r.error);
                r.log = std::move(capture.entries);
                return r;
            });
        return false;
    }
    // A wait of zero seconds only asks for the state, so the loading loop is not held up.
    if (pending_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // A future gives its result once, so it is moved out and the pending bake is dropped before
    // the result is used.
    PendingBake::Result r = pending_->result.get();
    pending_.reset();
    LogCapture::Replay(std::move(r.log));
    if (!r.world) {
        Refuse(r.error);
        return true;
    }
    Adopt(std::move(r.world));
    return true;
}

void NavMeshSurface::RemoveData() {
    if (!world_) return;
    // The member is emptied first, so that during Refresh the surface already has no data, while
    // the old world stays alive for the pointer passed.
    std::unique_ptr<detail::NavWorld> removed = std::move(world_);
    if (service_) service_->impl().Refresh(removed.get());
}

const NavMeshData* NavMeshSurface::navMeshData() const { return world_ ? &world_->data() : nullptr; }

void NavMeshSurface::OnEnable() {
    service_ = &NavigationService::Of(engine());
    service_->impl().AddSurface(*this);
}

void NavMeshSurface::Start() {
    // The flag matters after a failed bake during loading: world_ is null then, and the same
    // warning would appear twice.
    if (!world_ && !bakedWhileLoading_) Bake();
}

void NavMeshSurface::OnDisable() {
    if (service_) service_->impl().RemoveSurface(*this);
    // The world itself is kept, so enabling the surface again needs no new bake. A bake made while
    // disabled is stored without telling the service.
    service_ = nullptr;
}

}  // namespace nw
