/*
 * Builds a list of patrol points at Start and hands out positions from it or from the nav mesh
 * around the player. The list comes either from placed markers or from the mesh's vertices,
 * thinned out by distance. TryGetPointToFrontPlayer is the one getter that reports failure; the
 * others fall back to another position, so a caller cannot tell from the result that no point was
 * found.
 */
#include "game/enemies/spawning/EnemyPointManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

PlayerController* CurrentPlayer() {
    const DataManager* data = DataManager::Instance();
    return data ? data->playerController.Get() : nullptr;
}

// Lists a marker before its children, starting with the container itself, so the container's own
// position becomes a patrol point too.
void CollectMarkers(Transform& marker, std::vector<Transform*>& markers) {
    markers.push_back(&marker);
    for (Transform* child : marker.children()) CollectMarkers(*child, markers);
}

}  // namespace

void EnemyPointManager::Start() {
    if (IsDuplicate()) return;
    patrolDatas.clear();
    if (!automaticPointData) {
        Transform* container = patrolPointLocation.Get();
        if (!container) return;
        std::vector<Transform*> markers;
        CollectMarkers(*container, markers);
        for (Transform* marker : markers) patrolDatas.push_back({marker->position(), marker->rotation()});
        // Done in a second loop, after all poses have been read: the list holds parents along with
        // their children, and a child's position depends on its parent.
        for (Transform* marker : markers) Destroy(&marker->gameObject());
        return;
    }
    std::vector<Vector3> points;
    for (const NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>())
        CollectPatrolPoints(*surface, points);
    SimplifyPatrolPoints(points);
}

void EnemyPointManager::CollectPatrolPoints(const NavMeshSurface& surface, std::vector<Vector3>& points) {
    if (!surface.navMeshData()) {
        Log::Warning("NavMeshData is null.");
        return;
    }
    // The live mesh as a whole: a scene with several baked surfaces lists its vertices once per surface.
    const NavMeshTriangulation triangulation = NavMesh::CalculateTriangulation();
    // Vertices with no mesh point within kVertexSampleDistance are dropped; the rest keep their
    // order, which the thinning depends on.
    for (const Vector3& vertex : triangulation.vertices)
        if (const auto point = NavMesh::SamplePosition(vertex, kVertexSampleDistance))
            points.push_back(*point);
}

void EnemyPointManager::SimplifyPatrolPoints(const std::vector<Vector3>& points) {
    patrolDatas.clear();
    if (points.empty()) return;
    // Generated points have no facing of their own.
    patrolDatas.push_back({points.front(), math::Identity()});
    // Each point is compared only with the last one kept. If the distance were 2, points on a line
    // at 0, 1, 3 and 4 would leave 0 and 3. A point close to an earlier kept one, but far from the
    // last, still stays.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (glm::distance(points[i], patrolDatas.back().location) > kSimplifyDistance)
            patrolDatas.push_back({points[i], math::Identity()});
}

Vector3 EnemyPointManager::GetCoordinatePatrolRandom(const Vector3& lastCoordinates) {
    return GetCoordinateRandom(patrolDatas, lastCoordinates);
}

Vector3 EnemyPointManager::GetCoordinateTeleportRandom(const Vector3& lastCoordinates) {
    return GetCoordinateRandom(patrolDatas, lastCoordinates);
}

Vector3 EnemyPointManager::GetCoordinateRandom(const std::vector<PointData>& pointDatas,
                                               const Vector3& lastCoordinates) {
    candidates_.clear();
    for (std::size_t i = 0; i < pointDatas.size(); ++i) {
        const Vector3 offset = pointDatas[i].location - lastCoordinates;
        // Leaves out the points at the caller's last position, so a draw always moves on; squared
        // lengths spare the square root.
        if (glm::dot(offset, offset) >= kSamePointSqrDistance) candidates_.push_back(static_cast<int>(i));
    }
    // Reached with an empty list, or when the only points are where the caller already is: the
    // caller then stays put.
    if (candidates_.empty()) return lastCoordinates;
    // Every remaining point equally likely, the last one included.
    const int pick =
        candidates_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates_.size())))];
    return pointDatas[static_cast<std::size_t>(pick)].location;
}

Vector3 EnemyPointManager::GetPointToPlayerRandom() {
    const PlayerController* player = CurrentPlayer();
    if (!player) return GetCoordinatePatrolRandom();
    if (const auto point = NavMesh::SamplePosition(player->transform().position(), kPlayerSampleDistance))
        return *point;
    // The player is off the mesh (a lift, a cutscene spot): somewhere enemies can stand instead.
    return GetCoordinatePatrolRandom();
}

bool EnemyPointManager::TryGetPointToFrontPlayer(Vector3& position) {
    // On failure the position is left at zero, which is also a real place, so callers must go by
    // the returned bool.
    position = Vector3(0);
    const PlayerController* player = CurrentPlayer();
    if (!player) return false;
    const Transform& view = player->transform();
    // A player at (3, 0, 4) facing (0, 0, 1) is sampled around (3, 0, 5).
    const auto point = NavMesh::SamplePosition(view.position() + view.forward(), kPlayerSampleDistance);
    // No mesh ahead of the player is no point in front of the player.
    if (!point) return false;
    position = *point;
    return true;
}

Vector3 EnemyPointManager::GetCoordinatePatrolTravel(int index, int& nextTravel) {
    // An index outside the list starts the route again. With four points, index 3 returns the last
    // one and sets nextTravel to 4; passing 4 back wraps to point 0 and sets nextTravel to 1. So
    // nextTravel can equal the list's size and must come back through here rather than index the
    // list directly.
    if (index < 0 || index >= static_cast<int>(patrolDatas.size())) index = 0;
    nextTravel = index + 1;
    Log::Info("next travel " + std::to_string(nextTravel));
    return patrolDatas.empty() ? Vector3(0) : patrolDatas[static_cast<std::size_t>(index)].location;
}

}  // namespace nw::game
