/*
 * Tests whether a point lies in a volume, and registers the volume with the render service while
 * it is enabled.
 */
#include "engine/render/PostProcessVolume.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"

namespace nw {

bool PostProcessVolume::Contains(const Vector3& worldPoint) const {
    if (isGlobal) return true;
    // In local space the box is always the unit cube: under scale 4, a point 2 units out maps to
    // 0.5 and still counts.
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    return std::fabs(local.x) <= 0.5f && std::fabs(local.y) <= 0.5f && std::fabs(local.z) <= 0.5f;
}

void PostProcessVolume::OnEnable() { RenderService::Of(engine()).Add(*this); }

void PostProcessVolume::OnDisable() {
    if (RenderService* service = RenderService::Find(engine())) service->Remove(*this);
}

}  // namespace nw
