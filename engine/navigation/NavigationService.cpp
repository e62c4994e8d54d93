/*
 * Keeps one mesh live among the enabled surfaces, carves the obstacles into it and runs queries
 * against it. The surfaces form a list whose last entry with a mesh wins; Refresh makes that
 * choice and moves obstacles and agents over to the new mesh. Obstacle changes only set flags on
 * slots. Ready applies them, and both the frame update and the searches go through it, so a search
 * sees the mesh with all flagged changes carved in.
 */
#include "engine/navigation/NavigationService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/detail/NavBakeCheck.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/navigation/detail/NavigationServiceImpl.h"

namespace nw {

namespace {

// A box must turn by more than 2 degrees (about 0.035 radians), or a half extent change by more
// than 0.01, before polling carves it again. Smaller jitter would rebuild tiles for nothing.
constexpr float kTurnThreshold = 2.0f * glm::pi<float>() / 180.0f;
constexpr float kResizeThreshold = 0.01f;

// Gives the obstacle's box in world space. Only the turn about Y is kept; pitch and roll are
// dropped. The absolute value keeps extents positive under a mirrored scale: size 2 at scale -3
// gives a half extent of 3.
void Pose(const NavMeshObstacle& o, Vector3& center, Vector3& halfExtents, float& yaw) {
    const Transform& t = o.transform();
    center = t.TransformPoint(o.center());
    halfExtents = glm::abs(o.size() * t.lossyScale()) * 0.5f;
    const Vector3 forward = t.rotation() * math::Forward;
    // The heading is measured from +Z towards +X, so a forward of (1, 0, 0) gives pi/2. A forward
    // pointing straight up or down has no heading and counts as 0.
    yaw = forward.x * forward.x + forward.z * forward.z > 1e-8f ? std::atan2(forward.x, forward.z) : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Surfaces

void NavigationService::Impl::AddSurface(NavMeshSurface& surface) {
    // Erasing first keeps each surface in the list once and moves a known one to the end, where
    // the newest stands.
    std::erase(surfaces, &surface);
    surfaces.push_back(&surface);
    Refresh(nullptr);
}

// The surface keeps its own mesh, so Refresh gets no dying mesh and takes the obstacles out of it
// if it was live.
void NavigationService::Impl::RemoveSurface(NavMeshSurface& surface) {
    std::erase(surfaces, &surface);
    Refresh(nullptr);
}

void NavigationService::Impl::SurfaceBaked(NavMeshSurface& surface, detail::NavWorld* replaced) {
    // A surface that bakes while it is not in the list stays out of it, so its mesh does not
    // become live until it is added.
    if (std::find(surfaces.begin(), surfaces.end(), &surface) != surfaces.end()) {
        std::erase(surfaces, &surface);
        surfaces.push_back(&surface);
    }
    Refresh(replaced);
}

// `dying` is a mesh about to go away. It is only compared by address, to skip cleaning obstacles
// out of it.
void NavigationService::Impl::Refresh(detail::NavWorld* dying) {
    NavMeshSurface* live = nullptr;
    // Searched from the newest back, passing over surfaces without a mesh: if A is baked and B was
    // enabled later but never baked, A stays live.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it)
        if ((*it)->world_) {
            live = *it;
            break;
        }
    liveSurface = live;
    detail::NavWorld* next = live ? live->world_.get() : nullptr;
    // With the same mesh still live, its carved obstacles and the agents' paths stay as they are.
    if (next == world) return;
    // A mesh that stays baked (its surface was disabled) must not keep our obstacles carved.
    if (world && world != dying) {
        for (Obstacle& o : obstacles)
            if (o.owner && o.ref) world->RemoveObstacle(o.ref);
        // Removals take effect only at a flush, and this is the last one before the mesh stops
        // being the live one.
        world->Flush();
    }
    // The refs belong to the old mesh and mean nothing in the next. Slots in use are marked dirty
    // so that they are carved afresh; free slots stay clean.
    for (Obstacle& o : obstacles) {
        o.ref = 0;
        o.dirty = o.owner != nullptr;
    }
    obstaclesChanged = true;
    world = next;
    // Carving comes before the crowd gets the mesh, so agents plan around the obstacles from the
    // start.
    if (world) ApplyObstacles();
    crowd.SetWorld(world);
}

// ---------------------------------------------------------------------------------------------
// Obstacles

int NavigationService::Impl::AddObstacle(NavMeshObstacle& obstacle) {
    int slot;
    // Freed slots are used again and the vector never shrinks, so a slot number stays valid until
    // its obstacle is removed.
    if (!freeObstacles.empty()) {
        slot = freeObstacles.back();
        freeObstacles.pop_back();
    } else {
        slot = static_cast<int>(obstacles.size());
        obstacles.emplace_back();
    }
    // The pose stays zero until ApplyObstacles fills it in, so an obstacle can be added while no
    // mesh is live.
    obstacles[static_cast<std::size_t>(slot)] = Obstacle{&obstacle, 0, Vector3(0), Vector3(0), 0, true};
    ++obstacleCount;
    obstaclesChanged = true;
    return slot;
}

// The slot must be in use: freeing it twice would list it twice, and two obstacles would then
// share it.
void NavigationService::Impl::RemoveObstacle(int slot) {
    Obstacle& o = obstacles[static_cast<std::size_t>(slot)];
    if (world && o.ref) world->RemoveObstacle(o.ref);
    o = Obstacle{};
    freeObstacles.push_back(slot);
    --obstacleCount;
    // No slot is dirty for a removal, so this flag alone makes the next Ready flush it.
    obstaclesChanged = true;
}

void NavigationService::Impl::MarkObstacle(int slot) {
    obstacles[static_cast<std::size_t>(slot)].dirty = true;
    obstaclesChanged = true;
}

// Compares each box with the pose last applied, not with last frame's, so slow drift adds up: at
// 0.03 a frame and a threshold of 0.1, the fourth frame marks it.
void NavigationService::Impl::PollObstacles() {
    if (!world) return;
    for (Obstacle& o : obstacles) {
        if (!o.owner || o.dirty) continue;
        Vector3 center, halfExtents;
        float yaw;
        Pose(*o.owner, center, halfExtents, yaw);
        const float threshold = o.owner->moveThreshold();
        const Vector3 grown = glm::abs(halfExtents - o.halfExtents);
        // The remainder takes the short way round the circle: from 3.13 to -3.13 is a turn of
        // about 0.023, not 6.26.
        if (glm::distance(center, o.center) > threshold ||
            std::abs(std::remainder(yaw - o.yaw, 2.0f * glm::pi<float>())) > kTurnThreshold ||
            std::max({grown.x, grown.y, grown.z}) > kResizeThreshold) {
            o.dirty = true;
            obstaclesChanged = true;
        }
    }
}

// Returns true when tiles were rebuilt. Without a mesh the flags stay set, and the changes wait
// for the next one.
bool NavigationService::Impl::ApplyObstacles() {
    if (!world) return false;
    if (obstaclesChanged) {
        for (Obstacle& o : obstacles) {
            if (!o.owner || !o.dirty) continue;
            o.dirty = false;
            // The old box goes and the new one comes in the same flush below, so no search sees
            // the mesh between the two.
            if (o.ref) world->RemoveObstacle(o.ref);
            Pose(*o.owner, o.center, o.halfExtents, o.yaw);
            if (const std::string problem = detail::CheckObstacle(o.center, o.halfExtents, o.yaw);
                !problem.empty()) {
                // Warns once per run of refusals; an accepted box clears the mark, and a later
                // refusal warns again.
                if (!o.refused)
                    Log::Warning("NavMeshObstacle on " + o.owner->gameObject().name() +
                                 " does not carve: " + problem);
                o.refused = true;
                o.ref = 0;
                continue;
            }
            o.refused = false;
            o.ref = world->AddObstacle(o.center, o.halfExtents, o.yaw);
        }
        obstaclesChanged = false;
    }
    return world->Flush();
}

// Agents plan again only when a flush really rebuilt tiles. Null means no mesh is live.
detail::NavWorld* NavigationService::Impl::Ready() {
    if (world && obstaclesChanged && ApplyObstacles()) crowd.MeshChanged();
    return world;
}

// ---------------------------------------------------------------------------------------------
// Service

NavigationService::NavigationService() : NavigationService(*Engine::Current()) {}
NavigationService::NavigationService(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
NavigationService::~NavigationService() = default;

NavigationService& NavigationService::Of(Engine& engine) {
    if (auto* service = engine.GetService<NavigationService>()) return *service;
    return engine.AddService<NavigationService>(engine);
}

bool NavigationService::hasNavMesh() const { return impl_->world != nullptr; }

// Reads the bake's record without applying pending obstacles. The pointer lasts no longer than the
// live mesh.
const NavMeshData* NavigationService::liveData() const {
    return impl_->world ? &impl_->world->data() : nullptr;
}

std::optional<Vector3> NavigationService::SamplePosition(const Vector3& point, float maxDistance,
                                                         int areaMask) {
    detail::NavWorld* world = impl_->Ready();
    if (!world) return std::nullopt;
    return world->SamplePosition(point, maxDistance, areaMask);
}

NavMeshPath NavigationService::CalculatePath(const Vector3& from, const Vector3& to, int areaMask) {
    NavMeshPath path;
    CalculatePath(from, to, path, areaMask);
    return path;
}

bool NavigationService::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                                      int areaMask) {
    detail::NavWorld* world = impl_->Ready();
    if (!world) {
        // A path object used again would otherwise keep the corners of its previous search.
        path.Clear();
        return false;
    }
    world->CalculatePath(from, to, areaMask, path);
    return path.status != NavMeshPathStatus::Invalid;
}

NavMeshTriangulation NavigationService::CalculateTriangulation() {
    detail::NavWorld* world = impl_->Ready();
    return world ? world->Triangulate() : NavMeshTriangulation{};
}

std::size_t NavigationService::agentCount() const { return impl_->crowd.count(); }
std::size_t NavigationService::obstacleCount() const { return impl_->obstacleCount; }

// Polling comes first, so that a box moved this frame is carved by Ready and agents replan before
// they step.
void NavigationService::OnUpdate() {
    Impl& m = *impl_;
    m.PollObstacles();
    m.Ready();
    m.crowd.Step(static_cast<float>(m.engine.clock.deltaTime));
}

}  // namespace nw
