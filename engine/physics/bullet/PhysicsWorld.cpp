// Bullet backend: world set-up, collider and body membership, transform sync and the fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace nw {

namespace detail {

// Vertex and index storage that a Bullet mesh shape reads in place through `array`. It sits on the
// heap and its vectors must not grow once the array is made, since Bullet holds raw pointers into
// them.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// The deleter is defined here, where the Bullet types and MeshData are complete, and instantiated
// below for each type it is used with. A newly owned type needs its own line in that list.
template <class T>
void PhysicsDelete<T>::operator()(T* p) const {
    delete p;
}
template struct PhysicsDelete<btDefaultCollisionConfiguration>;
template struct PhysicsDelete<btCollisionDispatcher>;
template struct PhysicsDelete<btBroadphaseInterface>;
template struct PhysicsDelete<btConstraintSolver>;
template struct PhysicsDelete<btDiscreteDynamicsWorld>;
template struct PhysicsDelete<btSphereShape>;
template struct PhysicsDelete<btCollisionShape>;
template struct PhysicsDelete<btCollisionObject>;
template struct PhysicsDelete<btRigidBody>;
template struct PhysicsDelete<btTypedConstraint>;
template struct PhysicsDelete<MeshData>;

// Composes the local poses from the transform up to the root. A child at (1,0,0) under an
// unrotated parent at (10,0,0) with scale 2 ends at (12,0,0). Scales are multiplied per axis, so
// the shear of a rotated child under an uneven scale is not represented.
Pose WorldPose(const Transform& transform) {
    Pose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        const Quaternion& r = t->localRotation();
        pose.position = t->localPosition() + r * (t->localScale() * pose.position);
        pose.rotation = r * pose.rotation;
        pose.scale = t->localScale() * pose.scale;
    }
    // Products of rotations drift from unit length. A root's rotation is passed on exactly as it
    // is stored.
    if (transform.parent()) pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

}  // namespace detail

using namespace detail;

namespace {

// A collider that has stood still for this many full syncs is no longer checked on every query.
constexpr int kQuietSyncs = 100;
// Lower bound for half extents and radii, so a size or scale of zero still gives Bullet a shape
// with some volume.
constexpr float kMinExtent = 1e-4f;
constexpr float kFriction = 0.6f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// The engine's quaternion constructor takes w first, Bullet's takes it last.
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Broadphase groups: which kinds of object ever need to be paired. Static and kinematic solids
// only meet dynamic bodies and triggers; static triggers only meet what moves.
enum Group : int {
    kStaticSolid = 1,
    kStaticTrigger = 2,
    kKinematicSolid = 4,
    kKinematicTrigger = 8,
    kDynamicSolid = 16,
    kDynamicTrigger = 32,
};
constexpr int kAllGroups = 63;

// The group is a single bit, so that MaskOf can list partners as a union of them.
int GroupOf(Mobility mobility, bool trigger) {
    switch (mobility) {
        case Mobility::Static:
            return trigger ? kStaticTrigger : kStaticSolid;
        case Mobility::Kinematic:
            return trigger ? kKinematicTrigger : kKinematicSolid;
        case Mobility::Dynamic:
            return trigger ? kDynamicTrigger : kDynamicSolid;
    }
    return kStaticSolid;
}

// Bullet's default filter pairs two objects only if each one's mask holds the other's group, so
// the table has to stay symmetric. A static solid lists the kinematic trigger, for instance, and
// the kinematic trigger, through the default case, lists all groups.
int MaskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kKinematicTrigger | kDynamicSolid | kDynamicTrigger;
        case kStaticTrigger:
            return kKinematicSolid | kKinematicTrigger | kDynamicSolid | kDynamicTrigger;
        case kKinematicSolid:
            return kStaticTrigger | kKinematicTrigger | kDynamicSolid | kDynamicTrigger;
        default:
            return kAllGroups;
    }
}

// True just for a character whose collision detection is switched off. AddOwnObject then gives it
// no group and QueryBits no bits.
bool IgnoredByOthers(const Collider& collider) {
    const auto* character = dynamic_cast<const CharacterBody*>(&collider);
    return character && !character->detectCollisions();
}

// These bits travel in the object's third user index, where UpdateTriggers looks for the trigger
// bit. A trigger never carries the bit for blocking characters.
int QueryBits(const Collider& collider) {
    if (collider.isTrigger()) return kTriggerBit;
    return IgnoredByOthers(collider) ? 0 : kBlocksCharactersBit;
}

float MinComponent(const Vector3& v) { return std::min(v.x, std::min(v.y, v.z)); }
float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Builds the Bullet shape of a collider for the world scale of its pose.
void BuildShape(ColliderEntry& e) {
    const ColliderShape s = e.collider->shape();
    e.kind = s.kind;
    // Remembered so that a sync can tell a rescale, which needs a new shape, from a plain move.
    e.shapeScale = e.pose.scale;
    const Vector3 scale = glm::abs(e.pose.scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents. A size of 2 at scale -3 gives 3, as signs are dropped.
            const Vector3 half = glm::max(glm::abs(s.size) * scale * 0.5f, Vector3(kMinExtent));
            e.shape.reset(new btBoxShape(ToBt(half)));
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest scale axis sets its radius.
            e.shape.reset(new btSphereShape(std::max(std::abs(s.radius) * MaxComponent(scale), kMinExtent)));
            break;
        case ColliderShape::Kind::Capsule: {
            // The direction is 0, 1 or 2 for x, y or z, and other values are clamped. The two
            // remaining axes set the radius, the larger scale winning.
            const int axis = std::clamp(s.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(std::abs(s.radius) * across, kMinExtent);
            // The height includes both caps, while Bullet wants the cylinder between them: height
            // 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
            const float cylinder = std::max(std::abs(s.height) * scale[axis] - 2 * radius, 0.0f);
            if (axis == 0) {
                e.shape.reset(new btCapsuleShapeX(radius, cylinder));
            } else if (axis == 2) {
                e.shape.reset(new btCapsuleShapeZ(radius, cylinder));
            } else {
                e.shape.reset(new btCapsuleShape(radius, cylinder));
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            static const std::vector<Vector3> kNoVertices;
            static const std::vector<std::int32_t> kNoIndices;
            const auto& vertices = s.vertices ? *s.vertices : kNoVertices;
            const auto& indices = s.indices ? *s.indices : kNoIndices;
            PhysicsOwned<MeshData> mesh(new MeshData());
            mesh->vertices.reserve(vertices.size() * 3);
            for (const Vector3& v : vertices) {
                // The signed scale is used here, unlike for the other shapes, so a mirrored mesh
                // stays mirrored.
                const Vector3 scaled = v * e.pose.scale;  // baked in: no rebuild of the tree on rescale
                mesh->vertices.insert(mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            const auto vertexCount = static_cast<std::int64_t>(vertices.size());
            // Counts indices, not triangles. Seven indices lose the last one, and a triangle with
            // one bad index loses all three.
            std::size_t dropped = indices.size() % 3;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
                    dropped += 3;
                    continue;
                }
                mesh->indices.insert(mesh->indices.end(), {a, b, c});
            }
            if (dropped > 0)
                Log::Warning("MeshCollider of " + e.collider->gameObject().name() + ": " +
                             std::to_string(dropped) + " indices out of range or incomplete, ignored");
            // Without a valid triangle there is nothing to build a tree from; the empty shape
            // keeps the collider registered but touching nothing.
            if (mesh->indices.empty()) {
                e.shape.reset(new btEmptyShape());
                break;
            }
            // Made only after both vectors are filled, since it stores their data pointers and the
            // counts and strides in bytes.
            mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(vertices.size()), mesh->vertices.data(),
                3 * static_cast<int>(sizeof(btScalar)));
            e.shape.reset(new btBvhTriangleMeshShape(mesh->array.get(), true));
            e.mesh = std::move(mesh);
            break;
        }
    }
}

// Frees a collider's Bullet objects once its object is out of the world; the shape goes before
// the triangle arrays it points into.
void FreeBulletObjects(ColliderEntry& e) {
    // The collision object refers to the shape and the shape to the mesh arrays, so they are freed
    // in that order.
    e.object.reset();
    e.shape.reset();
    e.mesh.reset();
}

// The scaled centre is rotated by the pose even for an upright collider; only the shape's own
// rotation is left out there.
btTransform ColliderTransform(const Pose& pose, const Collider& collider, bool upright) {
    const Vector3 offset = pose.rotation * (collider.center() * pose.scale);
    const Quaternion rotation = upright ? math::Identity() : pose.rotation;
    return btTransform(ToBt(rotation), ToBt(pose.position + offset));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorld::Impl::Impl(PhysicsWorld& physics) : owner(physics) {
    // Built in order of dependence, as the world keeps plain pointers to the four objects made
    // before it.
    configuration.reset(new btDefaultCollisionConfiguration());
    dispatcher.reset(new btCollisionDispatcher(configuration.get()));
    broadphase.reset(new btDbvtBroadphase());
    solver.reset(new btSequentialImpulseConstraintSolver());
    world.reset(
        new btDiscreteDynamicsWorld(dispatcher.get(), broadphase.get(), solver.get(), configuration.get()));
    world->setGravity(ToBt(physics.gravity_));
    // Only moving objects need their bounds refreshed each step; moved static ones are updated on sync.
    world->setForceUpdateAllAabbs(false);
    // Stands in as the shape of a body without a primary collider, since a rigid body needs some
    // shape to be in the world. ConfigureBody gives such a body no group and no contact response.
    placeholder.reset(new btSphereShape(0.05f));
}

// Bodies and collision objects leave the world before they are freed; the world and what it was
// built on go afterwards, with the members.
PhysicsWorld::Impl::~Impl() {
    // Joints go first because they refer to the bodies, and bodies go before colliders because
    // they use the colliders' shapes.
    DisconnectAll();
    for (auto& b : bodies) {
        if (!b.rigidbody) continue;
        if (b.inWorld) world->removeRigidBody(b.body.get());
        b.body.reset();
        // A negative handle tells components that outlive the world that they are no longer in it.
        b.rigidbody->handle_ = -1;
    }
    for (auto& e : colliders) {
        if (!e.collider) continue;
        if (e.objectInWorld) world->removeCollisionObject(e.object.get());
        FreeBulletObjects(e);
        e.collider->handle_ = -1;
    }
}

// Looks for a registered body on the collider's own object or any parent. Such a collider is
// carried along by its transform, so it is kinematic even when the body is dynamic. Upright ones,
// the characters, always are. Attach sets the mobility of a body's primary collider instead.
Mobility PhysicsWorld::Impl::MobilityOf(const ColliderEntry& e) const {
    if (e.upright) return Mobility::Kinematic;
    for (const Transform* t = e.transform; t; t = t->parent())
        if (const Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->handle_ >= 0)
            return Mobility::Kinematic;
    return Mobility::Static;
}

// Enters a collider that is not a body's primary as a collision object of its own. The object is
// set up afresh each time because mobility, trigger state and shape may have changed since it was
// last in the world. The entry's pose, mobility and shape must be up to date, and the object must
// not be in the world already.
void PhysicsWorld::Impl::AddOwnObject(int slot) {
    ColliderEntry& e = entry(slot);
    btCollisionObject* o = e.object.get();
    const bool trigger = e.collider->isTrigger();
    // Clears what an earlier set-up may have left, such as the kinematic flag of a collider that
    // is now static.
    int flags = o->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= e.mobility == Mobility::Static ? btCollisionObject::CF_STATIC_OBJECT
                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Static solids sleep so the step skips them. Moving objects never do, nor triggers: a trigger
    // moved onto a sleeping body must still notice it.
    o->forceActivationState(e.mobility == Mobility::Static && !trigger ? ISLAND_SLEEPING
                                                                       : DISABLE_DEACTIVATION);
    o->setCollisionShape(e.shape.get());
    o->setUserPointer(e.collider);
    // The slot leads from a Bullet object back to its entry. The layer is kept in the second
    // index, where the syncs refresh it.
    o->setUserIndex(slot);
    o->setUserIndex2(e.layer);
    o->setUserIndex3(QueryBits(*e.collider));
    o->setFriction(kFriction);
    o->setWorldTransform(ColliderTransform(e.pose, *e.collider, e.upright));
    int group = GroupOf(e.mobility, trigger);
    int mask = MaskOf(group);
    // With neither group nor mask the default filter pairs it with nothing.
    if (IgnoredByOthers(*e.collider)) group = mask = 0;
    world->addCollisionObject(o, group, mask);
    e.objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveOwnObject(int slot) {
    ColliderEntry& e = entry(slot);
    if (!e.objectInWorld) return;
    world->removeCollisionObject(e.object.get());
    e.objectInWorld = false;
}

btTransform PhysicsWorld::Impl::BodyTransform(const BodyEntry& b) {
    // A body with a primary collider is placed at the centre of that collider, as Bullet puts the
    // centre of mass at the shape's origin. OnFixedStep takes this offset off again.
    if (b.primary >= 0) return ColliderTransform(b.pose, *entry(b.primary).collider, false);
    return btTransform(ToBt(b.pose.rotation), ToBt(b.pose.position));
}

// (Re)enters a body into the Bullet world with its current settings and shape.
void PhysicsWorld::Impl::ConfigureBody(int slot) {
    BodyEntry& b = body(slot);
    Rigidbody& rb = *b.rigidbody;
    btRigidBody* rigid = b.body.get();
    // A change of shape, group or mass needs the body out of the world, where cached pairs and
    // contacts would go stale. Its velocities are saved first, so a dynamic body goes on moving
    // after the change.
    if (b.inWorld) {
        rb.velocity_ = FromBt(rigid->getLinearVelocity());
        rb.angularVelocity_ = FromBt(rigid->getAngularVelocity());
        world->removeRigidBody(rigid);
        b.inWorld = false;
    }
    const Collider* primary = b.primary >= 0 ? entry(b.primary).collider : nullptr;
    btCollisionShape* shape = primary ? entry(b.primary).shape.get() : placeholder.get();
    const bool kinematic = rb.isKinematic_;
    const bool trigger = !primary || primary->isTrigger();
    rigid->setCollisionShape(shape);
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    // Keeps Bullet from putting the world's gravity over the body's own when it is added, which
    // would undo a switched-off useGravity.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
        rigid->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Bullet takes a mass of 0 as immovable, so a dynamic body gets at least a tiny one.
        const btScalar mass = std::max(rb.mass_, 1e-4f);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        rigid->setMassProps(mass, inertia);
    }
    rigid->updateInertiaTensor();
    // Comes after the mass, because Bullet stores gravity as a force worked out from it.
    rigid->setGravity(rb.useGravity_ && !kinematic ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    // Bullet multiplies velocity by (1 - damping) to the power of the step time, so this makes it
    // decay by exp(-drag * time). A drag of 1 gives a damping of about 0.632, leaving about 37% of
    // the speed after one second, whatever the step length.
    rigid->setDamping(1 - std::exp(-std::max(rb.drag_, 0.0f)),
                      1 - std::exp(-std::max(rb.angularDrag_, 0.0f)));
    rigid->setSleepingThresholds(rb.sleepThreshold_, rb.angularSleepThreshold_);
    rigid->setFriction(kFriction);
    // Continuous detection sweeps a sphere once a step's motion passes the threshold. Both follow
    // from half the thinnest side of the shape's bounds: a sphere of radius 0.5 gives 0.5, so a
    // threshold of 0.25 and a swept radius of 0.4, which stays inside the shape.
    if (rb.collisionDetectionMode_ != CollisionDetectionMode::Discrete && primary) {
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const float extent = std::max(MinComponent(FromBt(high - low)) * 0.5f, kMinExtent);
        rigid->setCcdMotionThreshold(extent * 0.5f);
        rigid->setCcdSweptSphereRadius(extent * 0.8f);
    } else {
        rigid->setCcdMotionThreshold(0);
        rigid->setCcdSweptSphereRadius(0);
    }
    if (primary) {
        ColliderEntry& p = entry(b.primary);
        p.layer = primary->gameObject().layer();
        rigid->setUserPointer(p.collider);
        rigid->setUserIndex(b.primary);
        rigid->setUserIndex2(p.layer);
        rigid->setUserIndex3(QueryBits(*primary));
    } else {
        rigid->setUserPointer(nullptr);
        rigid->setUserIndex(-1);
        rigid->setUserIndex3(0);
    }
    const btTransform pose = BodyTransform(b);
    rigid->setWorldTransform(pose);
    // Bullet compares this transform with the current one. Left at the old place, it would make
    // the jump look like motion.
    rigid->setInterpolationWorldTransform(pose);
    if (kinematic) {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because a plain change of state cannot leave DISABLE_DEACTIVATION, which a body
        // that turns from kinematic to dynamic is still in.
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setLinearVelocity(ToBt(rb.velocity_));
        rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0);
    }
    rigid->setInterpolationLinearVelocity(rigid->getLinearVelocity());
    rigid->setInterpolationAngularVelocity(rigid->getAngularVelocity());
    rigid->clearForces();
    int group =
        primary ? GroupOf(kinematic ? Mobility::Kinematic : Mobility::Dynamic, primary->isTrigger()) : 0;
    int mask = primary ? MaskOf(group) : 0;
    world->addRigidBody(rigid, group, mask);
    b.inWorld = true;
    ReconnectBody(slot);  // its frame or mass may have changed under its joints
}

// The collider on the body's object best suited to give it its shape, or -1.
int PhysicsWorld::Impl::PrimaryCandidate(const GameObject& object, const Collider* except) {
    int best = -1;
    bool bestSolid = false;
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c == except || c->handle_ < 0 || c->IsMarkedForDestroy()) continue;
        const ColliderEntry& e = entry(c->handle_);
        if (e.upright || e.kind == ColliderShape::Kind::Mesh || e.body >= 0) continue;
        const bool solid = !c->isTrigger();
        if (best < 0 || (solid && !bestSolid)) {
            best = c->handle_;
            bestSolid = solid;
        }
    }
    return best;
}

// The body's Bullet object now stands for the collider, so its own one leaves the world; with both
// in, every contact would appear twice. The caller must run ConfigureBody afterwards to put the
// shape to use.
void PhysicsWorld::Impl::Attach(int bodySlot, int colliderSlot) {
    ColliderEntry& e = entry(colliderSlot);
    RemoveOwnObject(colliderSlot);
    e.body = bodySlot;
    e.mobility = body(bodySlot).rigidbody->isKinematic_ ? Mobility::Kinematic : Mobility::Dynamic;
    body(bodySlot).primary = colliderSlot;
}

// Colliders under `root` that follow a body change between static and kinematic.
void PhysicsWorld::Impl::RefreshMobility(const GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->handle_ < 0) continue;
        ColliderEntry& e = entry(c->handle_);
        if (e.body >= 0) continue;
        const Mobility m = MobilityOf(e);
        if (m == e.mobility) continue;
        e.mobility = m;
        // Group, mask and flags all depend on the mobility, so the object is taken out and entered
        // again.
        if (e.objectInWorld) {
            RemoveOwnObject(c->handle_);
            AddOwnObject(c->handle_);
        }
    }
}

// Puts a slot on the list that QuickSync checks. The flag keeps it there once, and a repeated call
// only restarts its quiet count.
void PhysicsWorld::Impl::Watch(int slot) {
    ColliderEntry& e = entry(slot);
    e.quietSyncs = 0;
    if (e.watched) return;
    e.watched = true;
    watched.push_back(slot);
}

// Returns true if the pose changed, which the callers use to keep the collider watched. A changed
// layer alone is passed on but returns false. Primary colliders are left to SyncBody.
bool PhysicsWorld::Impl::SyncCollider(int slot) {
    ColliderEntry& e = colliders[static_cast<std::size_t>(slot)];
    if (!e.collider || e.body >= 0) return false;
    const int layer = e.collider->gameObject().layer();
    if (layer != e.layer) {
        e.layer = layer;
        e.object->setUserIndex2(layer);
    }
    const Pose pose = WorldPose(*e.transform);
    // An exact comparison, so an untouched transform costs no Bullet call.
    if (pose == e.pose) return false;
    const bool rescaled = pose.scale != e.shapeScale;
    e.pose = pose;
    if (rescaled) {
        owner.RebuildCollider(*e.collider);
        return true;
    }
    e.object->setWorldTransform(ColliderTransform(e.pose, *e.collider, e.upright));
    if (e.objectInWorld) world->updateSingleAabb(e.object.get());
    return true;
}

// Carries a transform set from outside into the body. After a step the stored pose equals the
// transform, so a simulated body is not mistaken for one that was moved.
void PhysicsWorld::Impl::SyncBody(int slot) {
    BodyEntry& b = bodies[static_cast<std::size_t>(slot)];
    if (!b.rigidbody || !b.inWorld) return;
    if (b.primary >= 0) {
        ColliderEntry& p = colliders[static_cast<std::size_t>(b.primary)];
        const int layer = p.collider->gameObject().layer();
        if (layer != p.layer) {
            p.layer = layer;
            b.body->setUserIndex2(layer);
        }
    }
    const Pose pose = WorldPose(*b.transform);
    if (pose == b.pose) return;
    b.pose = pose;
    if (b.primary >= 0) {
        ColliderEntry& p = colliders[static_cast<std::size_t>(b.primary)];
        // The primary's pose is set before any rebuild, because BuildShape takes its scale from it
        // and RebuildCollider does not refresh it for an attached collider.
        p.pose = pose;
        if (pose.scale != p.shapeScale) {
            owner.RebuildCollider(*p.collider);
            return;
        }
    }
    // A set transform teleports a dynamic body; a kinematic one moves there during the step.
    const btTransform t = BodyTransform(b);
    b.body->setWorldTransform(t);
    // For a kinematic body the old interpolation transform is kept on purpose: Bullet derives its
    // velocity from the difference, so it can push what it meets. A dynamic body gets both
    // transforms, so the jump adds no speed, and is woken.
    if (!b.rigidbody->isKinematic_) {
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
    }
    world->updateSingleAabb(b.body.get());
}

// Checks every collider, and so finds those that moved after dropping off the watched list.
// Colliders go before bodies, and the frame is noted so that later queries in it can take the
// quick path.
void PhysicsWorld::Impl::FullSync() {
    fullSyncFrame = owner.engine_.clock.frameCount;
    for (std::size_t s = 0; s < colliders.size(); ++s) {
        ColliderEntry& e = colliders[s];
        if (!e.collider || e.body >= 0) continue;
        if (SyncCollider(static_cast<int>(s))) {
            Watch(static_cast<int>(s));
        } else if (e.watched) {
            ++e.quietSyncs;
        }
    }
    std::erase_if(watched, [&](int s) {
        ColliderEntry& e = colliders[static_cast<std::size_t>(s)];
        // A collider leaves the list at its 101st quiet sync in a row, or as soon as it is removed
        // or becomes a body's primary.
        if (e.collider && e.body < 0 && e.quietSyncs <= kQuietSyncs) return false;
        e.watched = false;
        return true;
    });
    for (std::size_t s = 0; s < bodies.size(); ++s) SyncBody(static_cast<int>(s));
}

// Checks only watched colliders but all bodies. A collider that has long stood still and moves
// between two queries of one frame is picked up by the next full sync, or at once through
// PhysicsWorld::SyncCollider.
void PhysicsWorld::Impl::QuickSync() {
    for (int s : watched)
        if (SyncCollider(s)) colliders[static_cast<std::size_t>(s)].quietSyncs = 0;
    for (std::size_t s = 0; s < bodies.size(); ++s) SyncBody(static_cast<int>(s));
}

// The first query of a frame pays for the full sync unless a step or SyncTransforms has already
// done one in it.
void PhysicsWorld::Impl::SyncForQuery() {
    if (owner.engine_.clock.frameCount != fullSyncFrame) {
        FullSync();
    } else {
        QuickSync();
    }
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : PhysicsWorld(*Engine::Current()) {}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Creates the world as a service of the engine on first use, so each engine has its own.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetService<PhysicsWorld>()) return *world;
    return engine.AddService<PhysicsWorld>(engine);
}

PhysicsWorld& PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "PhysicsWorld needs a running engine");
    return Of(*engine);
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    gravity_ = value;
    impl_->world->setGravity(ToBt(value));
    // Bodies ignore the world's gravity by flag, so each one that uses it is told here. They are
    // woken because a sleeping body would otherwise stay at rest under the new pull.
    for (auto& b : impl_->bodies)
        if (b.rigidbody && b.rigidbody->useGravity_ && !b.rigidbody->isKinematic_) {
            b.body->setGravity(ToBt(value));
            b.body->activate(true);
        }
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->liveColliders; }
std::size_t PhysicsWorld::rigidbodyCount() const { return impl_->liveBodies; }

void PhysicsWorld::SyncTransforms() { impl_->FullSync(); }

void PhysicsWorld::OnFixedStep(double dt) {
    Impl& impl = *impl_;
    // Brings in transforms changed by game code before the step, so the simulation starts from
    // what the scene shows.
    impl.FullSync();
    // With 0 substeps Bullet advances by exactly dt in one step, without splitting or
    // interpolating; the caller provides the fixed rate.
    impl.world->stepSimulation(static_cast<btScalar>(dt), 0);
    // Dynamic bodies that moved write their pose back, parents before children: a body nested under
    // another (a ragdoll's bones) ends where the simulation put it, not where its parent carried it.
    auto& order = impl.writeOrder;
    order.clear();
    for (std::size_t s = 0; s < impl.bodies.size(); ++s) {
        const BodyEntry& b = impl.bodies[s];
        // Kinematic bodies follow their transforms, and a sleeping one has not moved, so neither
        // writes back.
        if (!b.rigidbody || !b.inWorld || b.rigidbody->isKinematic_ || !b.body->isActive()) continue;
        int depth = 0;
        // Depth is the sort key: a parent at depth 0 is written before its child at depth 1, with
        // the slot deciding between equals.
        for (const Transform* t = b.transform->parent(); t; t = t->parent()) ++depth;
        order.emplace_back(depth, static_cast<int>(s));
    }
    std::sort(order.begin(), order.end());
    for (const auto& [depth, slot] : order) {
        BodyEntry& b = impl.body(slot);
        const btTransform& t = b.body->getWorldTransform();
        const Quaternion rotation = glm::normalize(FromBt(t.getRotation()));
        Vector3 position = FromBt(t.getOrigin());
        // Undoes the centre offset of ColliderTransform. With centre (0,1,0), scale 2, no rotation
        // and the Bullet origin at height 5, the object goes to height 3.
        if (b.primary >= 0) position -= rotation * (impl.entry(b.primary).collider->center() * b.pose.scale);
        b.transform->SetPositionAndRotation(position, rotation);
        // Read back from the transform rather than taken from Bullet, since the conversion to
        // local values and back may round. The exact match stops SyncBody from taking the written
        // pose for a teleport next time.
        b.pose = WorldPose(*b.transform);
        if (b.primary >= 0) impl.entry(b.primary).pose = b.pose;
    }
    // Last, so that trigger callbacks see the transforms this step has produced.
    impl.UpdateTriggers();
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.handle_ >= 0) return;
    Impl& impl = *impl_;
    int slot;
    if (!impl.freeColliders.empty()) {
        slot = impl.freeColliders.back();
        impl.freeColliders.pop_back();
    } else {
        slot = static_cast<int>(impl.colliders.size());
        impl.colliders.emplace_back();
    }
    ++impl.liveColliders;
    ColliderEntry& e = impl.entry(slot);
    // A reused slot must not carry over anything from its former collider.
    e = ColliderEntry{};
    e.collider = &collider;
    e.transform = &collider.transform();
    e.upright = dynamic_cast<CharacterBody*>(&collider) != nullptr;
    e.pose = WorldPose(*e.transform);
    e.layer = collider.gameObject().layer();
    BuildShape(e);
    e.object.reset(new btCollisionObject());
    // Set before the search below, because PrimaryCandidate passes over colliders without a
    // handle.
    collider.handle_ = slot;
    impl.Watch(slot);

    const Rigidbody* rb = collider.gameObject().GetComponent<Rigidbody>();
    // The collider shapes the body only if the body has no primary yet and the search picks this
    // one; a mesh or a character never gets picked. Otherwise it enters the world as an object of
    // its own.
    if (rb && rb->handle_ >= 0 && impl.body(rb->handle_).primary < 0 &&
        impl.PrimaryCandidate(collider.gameObject(), nullptr) == slot) {
        impl.Attach(rb->handle_, slot);
        impl.ConfigureBody(rb->handle_);
        return;
    }
    e.mobility = impl.MobilityOf(e);
    impl.AddOwnObject(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const int slot = collider.handle_;
    if (slot < 0) return;
    Impl& impl = *impl_;
    // Done while the collider is still registered; the exits wait in the queue until the end.
    impl.DropContacts(collider);
    ColliderEntry& e = impl.entry(slot);
    impl.RemoveOwnObject(slot);
    if (e.body >= 0) {
        const int bodySlot = e.body;
        BodyEntry& b = impl.body(bodySlot);
        e.body = -1;
        b.primary = -1;
        // Another collider of the object may take over the shape.
        const int next = impl.PrimaryCandidate(collider.gameObject(), &collider);
        // The body moves on to the next collider's shape, or to the placeholder, before the old
        // shape is freed below.
        if (next >= 0) impl.Attach(bodySlot, next);
        impl.ConfigureBody(bodySlot);
    }
    // The slot can be handed out again, and a leftover entry in the list would then belong to
    // another collider.
    if (e.watched) std::erase(impl.watched, slot);
    FreeBulletObjects(e);
    e = ColliderEntry{};
    collider.handle_ = -1;
    impl.freeColliders.push_back(slot);
    --impl.liveColliders;
    // Runs after all the bookkeeping, so callbacks may add or remove colliders themselves. If this
    // removal came from a callback, the loop already running delivers the exits.
    impl.Dispatch();  // the exits of its contacts
}

// Makes a new shape after a change of size, scale or trigger state and enters the collider again.
// The handle and the contacts are kept, so listeners get no false exit and enter.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    const int slot = collider.handle_;
    if (slot < 0) return;
    Impl& impl = *impl_;
    ColliderEntry& e = impl.entry(slot);
    // The old shape lives until the object and any body carry the new one.
    PhysicsOwned<btCollisionShape> oldShape = std::move(e.shape);
    PhysicsOwned<MeshData> oldMesh = std::move(e.mesh);
    impl.RemoveOwnObject(slot);
    // An attached collider keeps the pose it shares with its body, which SyncBody maintains.
    if (e.body < 0) e.pose = WorldPose(*e.transform);
    BuildShape(e);
    e.object->setCollisionShape(e.shape.get());
    if (e.body >= 0) {
        impl.ConfigureBody(e.body);
    } else {
        e.mobility = impl.MobilityOf(e);
        impl.AddOwnObject(slot);
    }
    oldShape.reset();
    oldMesh.reset();
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.handle_ >= 0) return;
    Impl& impl = *impl_;
    int slot;
    if (!impl.freeBodies.empty()) {
        slot = impl.freeBodies.back();
        impl.freeBodies.pop_back();
    } else {
        slot = static_cast<int>(impl.bodies.size());
        impl.bodies.emplace_back();
    }
    ++impl.liveBodies;
    BodyEntry& b = impl.body(slot);
    b = BodyEntry{};
    b.rigidbody = &rigidbody;
    b.transform = &rigidbody.transform();
    b.pose = WorldPose(*b.transform);
    // No motion state is passed: poses are copied by hand in the syncs and after the step. The
    // mass of 1 and the placeholder are provisional until ConfigureBody sets the real values.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, impl.placeholder.get());
    b.body.reset(new btRigidBody(info));
    rigidbody.handle_ = slot;
    const int primary = impl.PrimaryCandidate(rigidbody.gameObject(), nullptr);
    if (primary >= 0) impl.Attach(slot, primary);
    impl.ConfigureBody(slot);
    // Colliders below the body, and others on its object, now follow it and turn from static to
    // kinematic.
    impl.RefreshMobility(rigidbody.gameObject());
    // Joints that were waiting for this body can be made now that it is in the world.
    impl.ConnectPending();
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    const int slot = rigidbody.handle_;
    if (slot < 0) return;
    Impl& impl = *impl_;
    // Joints refer to the Bullet body, so they go before it is freed.
    impl.DisconnectBody(slot);
    BodyEntry& b = impl.body(slot);
    if (b.inWorld) {
        // Kept in the component, so a dynamic body that is added again carries on at the same
        // speed.
        rigidbody.velocity_ = FromBt(b.body->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(b.body->getAngularVelocity());
        impl.world->removeRigidBody(b.body.get());
    }
    b.body.reset();
    const int primary = b.primary;
    b = BodyEntry{};
    // Cleared before the mobility is worked out below; otherwise the colliders would still count
    // as following this body.
    rigidbody.handle_ = -1;
    impl.freeBodies.push_back(slot);
    --impl.liveBodies;
    if (primary >= 0) {
        // The collider stays where the body left it, now on its own.
        ColliderEntry& e = impl.entry(primary);
        e.body = -1;
        e.pose = WorldPose(*e.transform);
        e.mobility = impl.MobilityOf(e);
        impl.AddOwnObject(primary);
        impl.Watch(primary);
    }
    impl.RefreshMobility(rigidbody.gameObject());
}

void PhysicsWorld::RebuildBody(Rigidbody& rigidbody) {
    if (rigidbody.handle_ < 0) return;
    Impl& impl = *impl_;
    const int slot = rigidbody.handle_;
    BodyEntry& b = impl.body(slot);
    // ConfigureBody does not touch the primary's recorded mobility, so a switch to or from
    // kinematic is noted here.
    if (b.primary >= 0)
        impl.entry(b.primary).mobility = rigidbody.isKinematic_ ? Mobility::Kinematic : Mobility::Dynamic;
    impl.ConfigureBody(slot);
}

// The handle indexes the array directly, so the body must be registered. This holds for the
// velocity, force, sleep and wake calls below as well.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody, bool angular) const {
    const BodyEntry& b = impl_->bodies[static_cast<std::size_t>(rigidbody.handle_)];
    return FromBt(angular ? b.body->getAngularVelocity() : b.body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, const Vector3& value, bool angular) {
    BodyEntry& b = impl_->bodies[static_cast<std::size_t>(rigidbody.handle_)];
    // Kinematic bodies get their velocity from the movement of their transform, so a set value is
    // ignored.
    if (rigidbody.isKinematic_) return;
    if (angular) {
        b.body->setAngularVelocity(ToBt(value));
    } else {
        b.body->setLinearVelocity(ToBt(value));
    }
    b.body->activate(true);
}

void PhysicsWorld::ApplyToBody(Rigidbody& rigidbody, const Vector3& value, ForceMode mode, bool torque) {
    BodyEntry& b = impl_->bodies[static_cast<std::size_t>(rigidbody.handle_)];
    if (rigidbody.isKinematic_) return;
    btRigidBody& body = *b.body;
    const btVector3 v = ToBt(value);
    if (torque) {
        // Torques act through the inverse inertia; the mass-free modes scale by the inertia back.
        btVector3 inertia = body.getLocalInertia();
        // The average over the three axes: exact for a sphere, an approximation for long shapes.
        // With an inertia of 2 on each axis, an acceleration of 3 becomes a torque of 6, which
        // yields 3 again.
        const btScalar mean = (inertia.x() + inertia.y() + inertia.z()) / 3;
        switch (mode) {
            case ForceMode::Force:
                body.applyTorque(v);
                break;
            case ForceMode::Acceleration:
                body.applyTorque(v * mean);
                break;
            case ForceMode::Impulse:
                body.applyTorqueImpulse(v);
                break;
            case ForceMode::VelocityChange:
                body.setAngularVelocity(body.getAngularVelocity() + v);
                break;
        }
    } else {
        // Bullet stores the inverse mass, and 0 there means immovable. The mass cancels in the
        // Acceleration mode: 3 on a body of mass 2 is applied as a force of 6.
        const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
        switch (mode) {
            case ForceMode::Force:
                body.applyCentralForce(v);
                break;
            case ForceMode::Acceleration:
                body.applyCentralForce(v * mass);
                break;
            case ForceMode::Impulse:
                body.applyCentralImpulse(v);
                break;
            case ForceMode::VelocityChange:
                body.setLinearVelocity(body.getLinearVelocity() + v);
                break;
        }
    }
    // A sleeping body would not react to the force until something else woke it.
    body.activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rigidbody) const {
    const BodyEntry& b = impl_->bodies[static_cast<std::size_t>(rigidbody.handle_)];
    return !b.body->isActive();
}

void PhysicsWorld::WakeBody(Rigidbody& rigidbody) {
    impl_->bodies[static_cast<std::size_t>(rigidbody.handle_)].body->activate(true);
}

// For a single collider, without waiting for the next full sync. One that moved is watched, so the
// quick syncs follow it from here on.
void PhysicsWorld::SyncCollider(Collider& collider) {
    if (collider.handle_ >= 0 && impl_->SyncCollider(collider.handle_)) impl_->Watch(collider.handle_);
}

// For a collider whose transform has just been moved: the pose is taken over without comparing. As
// it is stored too, the next sync finds no difference and does no work twice.
void PhysicsWorld::ColliderMoved(Collider& collider) {
    if (collider.handle_ < 0) return;
    Impl& impl = *impl_;
    ColliderEntry& e = impl.colliders[static_cast<std::size_t>(collider.handle_)];
    e.pose = WorldPose(*e.transform);
    e.object->setWorldTransform(ColliderTransform(e.pose, collider, e.upright));
    if (e.objectInWorld) impl.world->updateSingleAabb(e.object.get());
    impl.Watch(collider.handle_);
}

}  // namespace nw
