#pragma once
// An agent that walks its object over the navigation mesh. Each frame, after the component updates, the
// navigation service steers every enabled agent along its path, keeps it clear of walls and of other
// agents, and moves (and turns) its transform on scaled time, so a time scale of 0 freezes agents.
//
// Paths are planned at once when the destination is set (there is no pending state) and planned again
// when obstacles change the mesh under them. Moving the transform of an agent that updates its position
// teleports it there; the path to its destination is kept and planned again from there.
//
// Avoidance priority runs 0..99, lower numbers being more important: an agent gives way fully to a more
// important one, shares the effort with one of the same priority and does not give way to a less
// important one (which is also the one pushed aside on contact).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

class NavigationService;
namespace detail {
class NavCrowd;
}

class NavMeshAgent final : public Component {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Settings. Negative values are taken as 0; they apply from the next step.
    float speed() const { return speed_; }
    void SetSpeed(float metresPerSecond);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    // The agent stops this far from the end of its path.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres);
    // Slows down ahead of the end so as to stop there rather than overshoot.
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool value) { autoBraking_ = value; }
    float radius() const { return radius_; }
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);
    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int priority);  // clamped to 0..99
    // Off: the agent simulates its movement (nextPosition) but leaves the transform alone.
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool value) { updatePosition_ = value; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool value) { updateRotation_ = value; }
    // A stopped agent brakes and keeps its path; resuming walks it on.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool value) { isStopped_ = value; }

    // Plans a path to the mesh point nearest `target`. False (the old path kept) when the agent is not
    // on the mesh or the target is nowhere near it; true for a partial path too.
    bool SetDestination(const Vector3& target);
    // The requested end, moved onto the mesh; the agent's position when it has no path.
    Vector3 destination() const;
    void ResetPath();
    // Moves the agent (and its transform) to the mesh point nearest `position` at once, clearing its
    // path. False, and nothing changes, when no mesh is near.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    // Complete when the agent has no path.
    NavMeshPathStatus pathStatus() const;
    // Corners from the agent's position to the end of its current path (the reachable end of a partial one).
    const NavMeshPath& path() const;
    // Along the path to its end; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // The simulated position (the transform's, while updatePosition is on).
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavCrowd;
    detail::NavCrowd* crowd() const;

    NavigationService* service_ = nullptr;
    int slot_ = -1;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int avoidancePriority_ = 50;
    bool autoBraking_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;
};

}  // namespace nw
