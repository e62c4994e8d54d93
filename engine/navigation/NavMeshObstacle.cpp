/*
 * Keeps the box of an obstacle and tells the navigation service when it changes. The obstacle is
 * known to the service by a slot held from OnEnable to OnDisable; changes made outside that span
 * are just stored.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavigationServiceImpl.h"

namespace nw {

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::SetCenter(const Vector3& center) {
    center_ = center;
    MarkChanged();
}

void NavMeshObstacle::SetSize(const Vector3& size) {
    // Size has no sign: (-2, 1, 3) is kept as (2, 1, 3).
    size_ = glm::abs(size);
    MarkChanged();
}

void NavMeshObstacle::SetMoveThreshold(float metres) {
    // A negative threshold becomes 0, but NaN or infinity falls back to the default 0.1.
    moveThreshold_ = std::isfinite(metres) ? std::max(metres, 0.0f) : 0.1f;
}

void NavMeshObstacle::MarkChanged() {
    if (service_ && slot_ >= 0) service_->impl().MarkObstacle(slot_);
}

void NavMeshObstacle::OnEnable() {
    service_ = &NavigationService::Of(engine());
    slot_ = service_->impl().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (service_ && slot_ >= 0) service_->impl().RemoveObstacle(slot_);
    slot_ = -1;
}

}  // namespace nw
