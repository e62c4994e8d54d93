#pragma once
// Values shared by the physics service and its components: layer masks, query options and results,
// force modes, collision detection modes and the character body's collision flags.
#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nw {

class Collider;

namespace physics {
// A layer mask has one bit per object layer (0..31).
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kIgnoreRaycastLayer = 2;
// What a ray sees when no mask is given: every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr std::uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
}  // namespace physics

// Whether a query reports trigger colliders.
NW_ENUM(QueryTriggers, Collide, Ignore)

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
};

// Force: a force over the next step (uses mass). Acceleration: the same without mass.
// Impulse: an instant change of momentum (uses mass). VelocityChange: the same without mass.
NW_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Discrete tests overlaps once per step; the continuous modes sweep fast bodies so they do not
// tunnel through thin geometry.
NW_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

// Which sides of a character body touched something during a move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

}  // namespace nw
