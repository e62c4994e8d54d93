/*
 * Box collider, 1 on each axis by default; size_ is private so changes go through SetSize.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace nw {

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);
    ColliderShape shape() const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace nw
