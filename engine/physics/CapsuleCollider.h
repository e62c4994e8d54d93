#pragma once
#include "engine/physics/Collider.h"

namespace nw {

// A capsule along one local axis. The height scales with that axis of the object's world scale, the
// radius with the larger of the other two.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }  // end to end, caps included
    void SetHeight(float value);
    int direction() const { return direction_; }  // 0 X, 1 Y, 2 Z
    void SetDirection(int value);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace nw
