#pragma once
#include "engine/physics/Collider.h"

namespace nw {

// The radius scales with the largest axis of the object's world scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace nw
