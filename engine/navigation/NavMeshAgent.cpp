/*
 * Holds an agent's settings and passes its movement requests and queries to the crowd inside the
 * navigation service, which keeps the simulated state under a slot number. OnEnable obtains the
 * slot and OnDisable gives it back. In between, calls go through crowd(), which yields null
 * without a slot, so a disabled agent answers with neutral values such as its transform's position
 * or zero velocity.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavigationServiceImpl.h"

namespace nw {

namespace {
// The finite test is needed because std::max(NaN, 0) returns NaN, which would then spread through
// the simulation. Infinity becomes 0 as well, not a very large value.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

NavMeshAgent::~NavMeshAgent() = default;

// The slot decides, not the service pointer: OnDisable leaves service_ set and resets slot_ to -1.
detail::NavCrowd* NavMeshAgent::crowd() const {
    return (service_ && slot_ >= 0) ? &service_->impl().crowd : nullptr;
}

void NavMeshAgent::SetSpeed(float metresPerSecond) { speed_ = NonNegative(metresPerSecond); }
void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
    acceleration_ = NonNegative(metresPerSecondSquared);
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = NonNegative(degreesPerSecond); }
void NavMeshAgent::SetStoppingDistance(float metres) { stoppingDistance_ = NonNegative(metres); }
void NavMeshAgent::SetRadius(float metres) { radius_ = NonNegative(metres); }
void NavMeshAgent::SetHeight(float metres) { height_ = NonNegative(metres); }
// Out of range values move to the nearest end: 120 becomes 99 and -5 becomes 0.
void NavMeshAgent::SetAvoidancePriority(int priority) { avoidancePriority_ = std::clamp(priority, 0, 99); }

void NavMeshAgent::OnEnable() {
    service_ = &NavigationService::Of(engine());
    slot_ = service_->impl().crowd.Add(*this);
}

void NavMeshAgent::OnDisable() {
    // Removal must come before slot_ is reset, since crowd() and Remove both need it. A second
    // call finds no crowd and does nothing.
    if (detail::NavCrowd* c = crowd()) c->Remove(slot_);
    slot_ = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    detail::NavCrowd* c = crowd();
    if (!c) {
        Log::Warning("SetDestination on " + DebugName() + ", which is not active and enabled");
        return false;
    }
    // Ready() runs before the crowd is asked to plan, here and in Warp; the plain queries below do
    // not call it.
    service_->impl().Ready();
    return c->SetDestination(slot_, target);
}

Vector3 NavMeshAgent::destination() const {
    const detail::NavCrowd* c = crowd();
    return c ? c->Destination(slot_) : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (detail::NavCrowd* c = crowd()) c->ResetPath(slot_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    detail::NavCrowd* c = crowd();
    // Unlike SetDestination, this fails without a warning, so callers have to look at the result.
    if (!c) return false;
    service_->impl().Ready();
    return c->Warp(slot_, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    const detail::NavCrowd* c = crowd();
    return c && c->IsPlaced(slot_);
}

bool NavMeshAgent::hasPath() const {
    const detail::NavCrowd* c = crowd();
    return c && c->HasPath(slot_);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const detail::NavCrowd* c = crowd();
    return c ? c->Status(slot_) : NavMeshPathStatus::Complete;
}

const NavMeshPath& NavMeshAgent::path() const {
    // Static because the method returns a reference, which would dangle if it pointed at a local
    // path. All agents without a slot share this one.
    static const NavMeshPath none{NavMeshPathStatus::Complete, {}};
    detail::NavCrowd* c = crowd();
    return c ? c->Path(slot_) : none;
}

float NavMeshAgent::remainingDistance() const {
    detail::NavCrowd* c = crowd();
    return c ? c->RemainingDistance(slot_) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    const detail::NavCrowd* c = crowd();
    return c ? c->Velocity(slot_) : Vector3(0);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const detail::NavCrowd* c = crowd();
    return c ? c->DesiredVelocity(slot_) : Vector3(0);
}

Vector3 NavMeshAgent::nextPosition() const {
    const detail::NavCrowd* c = crowd();
    return c ? c->Position(slot_) : transform().position();
}

}  // namespace nw
