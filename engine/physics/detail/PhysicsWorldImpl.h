#pragma once
// Inside of PhysicsWorld, shared by the backend sources of engine/physics. Bullet types appear only
// as forward declarations; the sources that use them include Bullet themselves.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSphereShape;
class btTypedConstraint;
class btTransform;

namespace nw {

class Joint;
class Transform;

namespace detail {

// A transform's world pose, composed from the local values along its parent chain.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    friend bool operator==(const Pose&, const Pose&) = default;
};
Pose WorldPose(const Transform& transform);

enum class Mobility : std::uint8_t { Static, Kinematic, Dynamic };

// Bits of a Bullet object's user index 3.
inline constexpr int kTriggerBit = 1;
inline constexpr int kBlocksCharactersBit = 2;

struct MeshData;  // triangle arrays a mesh shape points into

// Deletes where the type is complete (PhysicsWorld.cpp), so this header needs only declarations.
template <class T>
struct PhysicsDelete {
    void operator()(T* p) const;
};
template <class T>
using PhysicsOwned = std::unique_ptr<T, PhysicsDelete<T>>;

struct ColliderEntry {
    Collider* collider = nullptr;  // null while the slot is free
    Transform* transform = nullptr;
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    PhysicsOwned<btCollisionShape> shape;    // a body's shape while it is that body's primary
    PhysicsOwned<MeshData> mesh;             // what a triangle mesh shape points into
    PhysicsOwned<btCollisionObject> object;  // in the Bullet world unless a body carries the shape
    int body = -1;                           // body slot whose primary collider this is
    Pose pose;                               // transform pose when last synced
    Vector3 shapeScale{1, 1, 1};             // scale the shape was built for
    int layer = 0;
    Mobility mobility = Mobility::Static;
    bool upright = false;  // character capsules ignore the rotation
    bool objectInWorld = false;
    bool watched = false;
    int quietSyncs = 0;  // full syncs since it last moved
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;  // null while the slot is free
    Transform* transform = nullptr;
    PhysicsOwned<btRigidBody> body;
    int primary = -1;  // collider slot giving the shape
    Pose pose;
    bool inWorld = false;
};

struct JointEntry {
    Joint* joint = nullptr;                      // null while the slot is free
    PhysicsOwned<btTypedConstraint> constraint;  // while both bodies are in the world
    int bodyA = -1, bodyB = -1;                  // body slots it holds while connected
};

struct TriggerPair {
    std::uint64_t low = 0, high = 0;  // serials of the two colliders
    Collider* a = nullptr;            // the one with serial `low`
    Collider* b = nullptr;
    friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
        return x.low != y.low ? x.low < y.low : x.high < y.high;
    }
    friend bool operator==(const TriggerPair& x, const TriggerPair& y) {
        return x.low == y.low && x.high == y.high;
    }
};

struct SweptHit {
    Collider* collider = nullptr;
    float fraction = 1;
    Vector3 point{0, 0, 0}, normal{0, 0, 0};
};

enum class TriggerEventKind : std::uint8_t { Enter, Stay, Exit };
struct TriggerEvent {
    TriggerEventKind kind = TriggerEventKind::Enter;
    Ref<Collider> a, b;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // In construction order, so they go in reverse: each before what it was built on.
    detail::PhysicsOwned<btDefaultCollisionConfiguration> configuration;
    detail::PhysicsOwned<btCollisionDispatcher> dispatcher;
    detail::PhysicsOwned<btBroadphaseInterface> broadphase;
    detail::PhysicsOwned<btConstraintSolver> solver;
    detail::PhysicsOwned<btDiscreteDynamicsWorld> world;
    detail::PhysicsOwned<btSphereShape> placeholder;  // shape of bodies without a collider

    std::vector<detail::ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::size_t liveColliders = 0;
    std::vector<detail::BodyEntry> bodies;
    std::vector<int> freeBodies;
    std::size_t liveBodies = 0;

    std::vector<detail::JointEntry> joints;
    std::vector<int> freeJoints;
    std::size_t connectedJoints = 0;

    std::vector<int> watched;                     // collider slots checked on every query
    std::vector<std::pair<int, int>> writeOrder;  // (depth, body slot) of the step's write-back
    std::int64_t fullSyncFrame = -1;

    // Query scratch, reused so queries allocate nothing once grown.
    std::vector<Collider*> overlapScratch;
    std::vector<detail::SweptHit> sweepScratch;

    // Triggers (PhysicsTriggers.cpp).
    std::vector<detail::TriggerPair> contacts;  // sorted
    std::vector<detail::TriggerPair> current;
    std::vector<detail::TriggerEvent> events;
    bool dispatching = false;

    detail::ColliderEntry& entry(int slot) { return colliders[static_cast<std::size_t>(slot)]; }
    detail::BodyEntry& body(int slot) { return bodies[static_cast<std::size_t>(slot)]; }

    // Membership (PhysicsWorld.cpp).
    detail::Mobility MobilityOf(const detail::ColliderEntry& e) const;
    void AddOwnObject(int slot);
    void RemoveOwnObject(int slot);
    btTransform BodyTransform(const detail::BodyEntry& b);
    void ConfigureBody(int slot);
    int PrimaryCandidate(const GameObject& object, const Collider* except);
    void Attach(int bodySlot, int colliderSlot);
    void RefreshMobility(const GameObject& root);

    // Joints (PhysicsJoints.cpp).
    void Connect(int jointSlot);
    void Disconnect(int jointSlot);
    void DisconnectBody(int bodySlot);  // before the body is freed
    void ReconnectBody(int bodySlot);   // after its settings or shape changed
    void ConnectPending();              // after a body joined
    void DisconnectAll();

    // Sync (PhysicsWorld.cpp).
    void FullSync();
    void QuickSync();
    void SyncForQuery();
    bool SyncCollider(int slot);
    void SyncBody(int slot);
    void Watch(int slot);

    // Triggers.
    void UpdateTriggers();
    void DropContacts(const Collider& collider);
    void Dispatch();
};

}  // namespace nw
