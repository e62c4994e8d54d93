#pragma once
// The scene's patrol points: where enemies walk next and where near the player they can stand. The
// points are read from markers under `patrolPointLocation` or, with `automaticPointData`, generated
// from the navigation mesh; either way they are fixed once the manager has started.
//
//   agent.SetDestination(EnemyPointManager::Instance()->GetCoordinatePatrolRandom(lastCoordinates));
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/enemies/spawning/PointData.h"

namespace nw {
class NavMeshSurface;
}

namespace nw::game {

class EnemyPointManager : public Singleton<EnemyPointManager> {
public:
    // Before the enemies, which ask for points from their first frame on.
    static constexpr int kExecutionOrder = -100;

    // Generated points: a mesh vertex is kept when it lies farther than this from the last kept one.
    static constexpr float kSimplifyDistance = 15;
    // How far a mesh vertex may be from the mesh point that stands for it.
    static constexpr float kVertexSampleDistance = 0.1f;
    // How far from the player (or the spot ahead of the player) a mesh point is looked for.
    static constexpr float kPlayerSampleDistance = 5;
    // Two points closer than this (squared) are the same point.
    static constexpr float kSamePointSqrDistance = 1e-10f;

    bool automaticPointData = false;
    Ref<Transform> patrolPointLocation;

    std::vector<PointData> patrolDatas;

    void Start() override;

    Vector3 GetCoordinatePatrolRandom() { return GetCoordinatePatrolRandom(Vector3(0)); }
    Vector3 GetCoordinatePatrolRandom(const Vector3& lastCoordinates);
    Vector3 GetCoordinateTeleportRandom(const Vector3& lastCoordinates);
    // A random point of `pointDatas` other than `lastCoordinates`; `lastCoordinates` when none is.
    Vector3 GetCoordinateRandom(const std::vector<PointData>& pointDatas, const Vector3& lastCoordinates);
    // A mesh point at the player; a random patrol point without a player.
    Vector3 GetPointToPlayerRandom();
    // A mesh point a metre in front of the player; false without a player.
    bool TryGetPointToFrontPlayer(Vector3& position);
    // The points in their stored order.
    Vector3 GetCoordinatePatrolTravel(int index, int& nextTravel);

    void CollectPatrolPoints(const NavMeshSurface& surface, std::vector<Vector3>& points);
    void SimplifyPatrolPoints(const std::vector<Vector3>& points);

private:
    // Reused by GetCoordinateRandom.
    std::vector<int> candidates_;
};

}  // namespace nw::game
