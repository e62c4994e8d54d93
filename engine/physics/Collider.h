#pragma once
// Base of the collider components. A collider takes part in the physics world while it is enabled
// and its object is active; its layer is its object's layer. Its transform places it: static
// colliders and those of kinematic bodies follow their transform (changes are picked up before each
// physics step and before queries), and a dynamic rigid body on the same object moves the transform.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw {

class PhysicsWorld;
class Rigidbody;

// A collider's shape in its own unscaled space, centred on `center`; the object's world scale applies.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};                               // box: full extents
    float radius = 0.5f;                                 // sphere, capsule
    float height = 2;                                    // capsule: end to end, caps included
    int direction = 1;                                   // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vector3>* vertices = nullptr;      // mesh
    const std::vector<std::int32_t>* indices = nullptr;  // mesh: three per triangle
};

class Collider : public Component {
public:
    // A trigger reports contacts (see ITriggerListener) and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);

    // The enabled rigid body on this object or its nearest ancestor that has one; null when static.
    Rigidbody* attachedRigidbody() const;
    // In the physics world now (enabled, active, not destroyed).
    bool inWorld() const { return handle_ >= 0; }

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after changing what shape() returns.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    int handle_ = -1;  // slot in the world while in it
};

}  // namespace nw
