#pragma once
// The agents' simulation, built from DetourCrowd's parts (path corridor, local boundary, obstacle
// avoidance, proximity grid) rather than from dtCrowd itself: dtCrowd treats every pair of agents alike,
// while ours give way by avoidance priority. Paths are planned at once, not over frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"

class dtObstacleAvoidanceQuery;
class dtProximityGrid;
struct dtObstacleAvoidanceParams;

namespace nw {
class NavMeshAgent;
}

namespace nw::detail {

class NavWorld;

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int Add(NavMeshAgent& owner);
    void Remove(int slot);
    std::size_t count() const { return count_; }

    // The live mesh changed: agents are placed on the new one and plan their paths again.
    void SetWorld(NavWorld* world);
    // Tiles of the live mesh were rebuilt: paths through them, and partial ones, are planned again.
    void MeshChanged();
    // Moves the agents `dt` seconds and writes their transforms; with dt 0 nothing moves.
    void Step(float dt);

    bool SetDestination(int slot, const Vector3& target);
    void ResetPath(int slot);
    bool Warp(int slot, const Vector3& position);

    bool IsPlaced(int slot) const;
    bool HasPath(int slot) const;
    NavMeshPathStatus Status(int slot) const;
    Vector3 Destination(int slot) const;
    Vector3 Position(int slot) const;
    Vector3 Velocity(int slot) const;
    Vector3 DesiredVelocity(int slot) const;
    const NavMeshPath& Path(int slot);
    float RemainingDistance(int slot);

private:
    struct Agent;
    struct Scratch;

    Agent& At(int slot) const { return *slots_[static_cast<std::size_t>(slot)]; }
    void Snapshot(Agent& a) const;
    void PlaceAt(Agent& a, const Vector3& point);
    void FollowTransform(Agent& a);
    void Relocate(Agent& a, const Vector3& point);
    bool Plan(Agent& a);
    bool PlanTo(Agent& a, std::uint32_t endRef, const Vector3& end);
    void ClearPath(Agent& a);
    void RefreshPath(Agent& a);
    void FindNeighbours(int index, float range);
    void WriteTransform(Agent& a, float dt);

    // The steps of Step, in order; an index is a position in active_.
    void SyncAgents();
    void FillGrid();
    void Sense(int index);
    void Steer(Agent& a) const;
    void Avoid(Agent& a);
    void Accelerate(Agent& a, float dt) const;
    void ResolveOverlaps();
    void OverlapDisplacement(int index);
    void StayOnMesh(Agent& a, float dt);

    NavWorld* world_ = nullptr;
    std::vector<std::unique_ptr<Agent>> slots_;
    std::vector<int> free_;
    std::vector<int> active_;  // slots moving in this step
    std::size_t count_ = 0;
    // Frees DetourCrowd's parts with the library's own functions (NavCrowd.cpp).
    struct DetourFree {
        void operator()(dtProximityGrid* grid) const;
        void operator()(dtObstacleAvoidanceQuery* query) const;
    };
    std::unique_ptr<dtProximityGrid, DetourFree> grid_;
    int gridCapacity_ = 0;
    std::unique_ptr<dtObstacleAvoidanceQuery, DetourFree> avoidance_;
    std::unique_ptr<dtObstacleAvoidanceParams> avoidanceParams_;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace nw::detail
