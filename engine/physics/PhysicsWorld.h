#pragma once
// The physics service of one engine (Bullet behind it), composed by app/EngineSetup. Colliders, rigid
// bodies and character bodies join it while enabled and active; in an engine built bare the first
// of them adds it.
//
// Each fixed step of the engine (Clock::fixedDeltaTime, 1/50 s by default) it: takes the
// transforms of static and kinematic colliders, advances the simulation by exactly that step,
// writes the poses of dynamic bodies to their transforms, and reports trigger contacts
// (ITriggerListener). Results depend only on the inputs: no wall clock, fixed steps, stable orders.
//
// Queries take a layer mask (bit per layer) and whether triggers count. Before answering, they pick
// up transform changes: of every collider once per frame, and of recently moved ones (new colliders,
// those moved within the last couple of seconds, all bodies) on every query, so a collider that
// has long stood still and is moved by a script is seen from the next frame (or after
// SyncTransforms). A ray that starts inside a collider does not report that collider.
//
// The forms that fill a caller's vector allocate nothing once the vector has grown.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/ServiceOrder.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Ray.h"

namespace nw {

class CharacterBody;
class Collider;
class Engine;
class Joint;
class Rigidbody;

class PhysicsWorld final : public EngineService {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();  // for the current engine
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `engine` (of the current engine) that app/EngineSetup composed. An engine built bare
    // (unit tests) gets one on first use: a convenience, since its place in the frame comes from
    // ServiceOrder.h.
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld& Current();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& value);

    // The nearest hit within maxDistance, if any.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kInfinity,
                                      std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider the ray crosses within maxDistance, once each, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity,
                                       std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                           std::vector<RaycastHit>& hits,
                           std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider touching or inside the sphere, in creation order of the colliders.
    std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius,
                                             std::uint32_t layerMask = physics::kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                              std::uint32_t layerMask = physics::kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider a box (centre, half extents, rotation) meets when swept along `direction` over
    // maxDistance, once each, nearest first. Colliders that overlap the box where it starts come
    // first, with distance 0, the zero point and the normal opposite to the direction.
    std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                       const Vector3& direction, const Quaternion& orientation,
                                       float maxDistance = kInfinity,
                                       std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           const Quaternion& orientation, float maxDistance, std::vector<RaycastHit>& hits,
                           std::uint32_t layerMask = physics::kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);

    // Takes every collider's transform now.
    void SyncTransforms();

    std::size_t colliderCount() const;
    std::size_t rigidbodyCount() const;
    std::size_t connectedJointCount() const;  // joints holding their bodies now

    int order() const override { return service_order::kPhysics; }
    void OnFixedStep(double dt) override;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterBody;
    friend class Joint;

    // Collider membership and changes.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);  // shape, trigger flag or centre changed

    // Rigid bodies.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);  // mass, gravity, kinematic, drag or detection mode changed
    Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
    void SetBodyVelocity(Rigidbody& body, const Vector3& value, bool angular);
    void ApplyToBody(Rigidbody& body, const Vector3& value, ForceMode mode, bool torque);
    bool BodySleeping(const Rigidbody& body) const;
    void WakeBody(Rigidbody& body);

    // Joints (bullet/PhysicsJoints.cpp): they connect whenever both their bodies are in the world.
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void RebuildJoint(Joint& joint);  // anchors, axes, limits or the connected body changed

    // Character bodies (capsule centre in world space).
    struct SweepResult {
        bool hit = false;
        float fraction = 1;
        Vector3 normal{0, 0, 0};
        Vector3 point{0, 0, 0};  // touched, on what was hit
    };
    SweepResult SweepCharacter(const CharacterBody& body, const Vector3& from, const Vector3& to);
    // The normal of the first surface that blocks characters straight below `from`, within
    // `distance`; none when there is none.
    std::optional<Vector3> CharacterGroundNormal(const CharacterBody& body, const Vector3& from,
                                                 float distance);
    Vector3 Depenetrate(const CharacterBody& body, const Vector3& centre);
    void SyncCollider(Collider& collider);   // takes its transform now
    void ColliderMoved(Collider& collider);  // its transform was set by physics code

    Engine& engine_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
