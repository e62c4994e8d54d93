// Bullet backend: ray, sphere and box queries, and the sweeps of character bodies. Bullet's
// broadphase finds the candidates; rays and spheres against boxes, spheres and capsules are solved
// exactly here, meshes and box sweeps go through Bullet's narrow phase.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace nw {

using namespace detail;

namespace {

// Longer rays than this are cut to it (an "infinite" ray in a level).
constexpr float kMaxQueryDistance = 1e5f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// What a query accepts: bit n of `mask` lets layer n through, and `triggers` says whether trigger
// colliders count. The defaults accept everything that has a collider.
struct Filter {
    std::uint32_t mask = physics::kAllLayers;
    bool triggers = true;
};

// The one test shared by the ray, overlap and box queries. It reads what each collision object
// carries: the Collider in the user pointer, the layer in user index 2 and flag bits in user index
// 3. Returns null for objects without a collider and for those the filter rejects.
Collider* QueryCollider(const btCollisionObject* o, const Filter& filter) {
    auto* collider = static_cast<Collider*>(o->getUserPointer());
    if (!collider) return nullptr;
    // The & 31 keeps the shift within the 32 bits of the mask. With layer 3 and mask 0b1000 the
    // shifted mask is 1 and the object passes; with mask 0b0100 it is 0 and the object is skipped.
    if (((filter.mask >> (static_cast<unsigned>(o->getUserIndex2()) & 31u)) & 1u) == 0) return nullptr;
    if (!filter.triggers && (o->getUserIndex3() & kTriggerBit)) return nullptr;
    return collider;
}

// Ray against shapes in their own frame; `d` is of unit length. No hit when `o` is inside.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT, btScalar& t,
            btVector3& n) {
    // An origin on the surface counts as inside too, so a ray that starts on a face reports no hit
    // with that box.
    if (std::abs(o.x()) <= half.x() && std::abs(o.y()) <= half.y() && std::abs(o.z()) <= half.z())
        return false;
    // Slab test: each axis narrows the interval [tmin, tmax] in which the ray is between that pair
    // of faces, and an empty interval is a miss. From (-3,0,0) along +X with half extents of 1, X
    // gives t1 = 2 and t2 = 4, so the hit is at t = 2 with normal -X.
    btScalar tmin = 0, tmax = maxT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to this pair of faces: dividing by d[i] would blow up, and the ray stays
        // either between them or outside them for its whole length.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
        // The sign of the entry face's normal: the negative face unless the swap below shows that
        // the ray enters through the positive one.
        btScalar s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The latest entry among the axes is where the ray really enters the box, so its axis
        // gives the normal.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    t = tmin;
    n.setValue(0, 0, 0);
    n[axis] = sign;
    return true;
}

// Solves t² + 2bt + c = 0, which has no leading factor because `d` is of unit length, and takes
// the smaller root. From (0,0,-5) along +Z with radius 1: b = -5, c = 24, disc = 1, so t = 5 - 1 =
// 4.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar maxT, btScalar& t) {
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - radius * radius;
    if (c <= 0) return false;  // inside
    const btScalar disc = b * b - c;
    // With the origin outside, b > 0 means that the centre lies behind the ray, so both roots
    // would be negative.
    if (disc < 0 || b > 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0 && t <= maxT;
}

btVector3 AxisVector(int axis) {
    btVector3 a(0, 0, 0);
    a[axis] = 1;
    return a;
}

// A capsule is a side cylinder and two end spheres; the first hit on the union is the first on any.
bool RayCapsule(const btVector3& o, const btVector3& d, btScalar radius, btScalar half, int axis,
                btScalar maxT, btScalar& t, btVector3& n) {
    const btVector3 ax = AxisVector(axis);
    // The point of the core segment nearest to the origin; the origin is inside the capsule when
    // it is within the radius of that point.
    const btScalar oy = std::clamp(o[axis], -half, half);
    if ((o - ax * oy).length2() <= radius * radius) return false;  // inside
    bool found = false;
    // Dropping the part along the axis turns the side test into a ray against a circle. `dp` is no
    // longer of unit length, hence the factor `a`. From (3,0,0) along -X with radius 0.5 and a Y
    // axis: a = 1, b = -3, c = 8.75, disc = 0.25, so ts = 2.5.
    const btVector3 op = o - ax * o[axis], dp = d - ax * d[axis];
    const btScalar a = dp.length2();
    // A ray along the axis cannot enter through the side and would divide by zero here; only the
    // end spheres can stop it.
    if (a > 1e-12f) {
        const btScalar b = op.dot(dp), c = op.length2() - radius * radius;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar ts = (-b - std::sqrt(disc)) / a;
            const btVector3 p = o + d * ts;
            // The cylinder solved above is endless, so a hit beyond either end of the core segment
            // is left to the end spheres.
            if (ts >= 0 && ts <= maxT && std::abs(p[axis]) <= half) {
                t = ts;
                n = (p - ax * p[axis]) / radius;
                found = true;
            }
        }
    }
    for (const btScalar end : {-half, half}) {
        const btVector3 centre = ax * end;
        btScalar ts;
        // The best distance so far becomes the limit, so an end sphere replaces an earlier hit
        // only when it is no farther away.
        if (RaySphere(o - centre, d, radius, found ? t : maxT, ts)) {
            t = ts;
            n = (o + d * ts - centre) / radius;
            found = true;
        }
    }
    return found;
}

// Keeps the nearest triangle hit and its normal in world space. Storing the fraction in
// m_closestHitFraction is also what makes hasHit() true and lets Bullet pass over farther
// triangles.
struct MeshRayCallback : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// First hit of the ray on one object: distance along the unit direction, world normal.
bool RayObject(const btCollisionObject* o, const btVector3& from, const btVector3& dir, btScalar maxT,
               btScalar& t, btVector3& normal) {
    const btTransform& tr = o->getWorldTransform();
    const btCollisionShape* shape = o->getCollisionShape();
    // The ray is moved into the object's frame so that the solvers can assume shapes centred at
    // the origin. Bullet transforms hold no scale, so `ld` keeps unit length and `t` is the same
    // distance in both frames.
    const btVector3 lo = tr.invXform(from);
    const btVector3 ld = tr.getBasis().transpose() * dir;
    btVector3 ln;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            // Bullet stores box extents with the collision margin taken off; asking for them with
            // the margin gives the full box.
            if (!RayBox(lo, ld, box->getHalfExtentsWithMargin(), maxT, t, ln)) return false;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto* sphere = static_cast<const btSphereShape*>(shape);
            if (!RaySphere(lo, ld, sphere->getRadius(), maxT, t)) return false;
            // RaySphere returns only the distance. The centre is the local origin, so the hit
            // point itself gives the direction of the normal.
            ln = (lo + ld * t).normalized();
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // getHalfHeight covers the straight part without the round ends, which is the half
            // length RayCapsule expects.
            if (!RayCapsule(lo, ld, capsule->getRadius(), capsule->getHalfHeight(), capsule->getUpAxis(),
                            maxT, t, ln))
                return false;
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            // Bullet does this test in world space, so it gets the original ray, not the local
            // one.
            MeshRayCallback callback;
            const btTransform start(btQuaternion::getIdentity(), from),
                end(btQuaternion::getIdentity(), from + dir * maxT);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o),
                                            const_cast<btCollisionShape*>(shape), tr, callback);
            if (!callback.hasHit()) return false;
            // The fraction is relative to a ray of length maxT: 0.2 of 50 is a distance of 10.
            t = callback.m_closestHitFraction * maxT;
            normal = callback.normal.normalized();
            // Returns here because the callback's normal is already in world space; the rotation
            // after the switch would turn it a second time.
            return true;
        }
        default:
            // Shapes of any other type are never hit by rays.
            return false;
    }
    normal = tr.getBasis() * ln;
    return true;
}

// Walks the broadphase along a ray; `visit(object)` for each candidate that passes the filter.
template <class Visit>
struct RayWalk final : btBroadphaseRayCallback {
    // Bullet's tree walk reads the inverse direction, the signs and m_lambda_max from the
    // callback, so they must be filled in before rayTest. A zero component gets a huge inverse in
    // place of a division by zero, and m_lambda_max is the ray's length, beyond which nodes are
    // skipped.
    RayWalk(const btVector3& from, const btVector3& to, const Filter& f, Visit v) : filter(f), visit(v) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Collider* c = QueryCollider(o, filter)) visit(o, c);
        // True keeps the walk going. Candidates come in tree order, not by distance, so the first
        // one visited need not be the nearest.
        return true;
    }
    Filter filter;
    Visit visit;
};

// The counterpart of RayWalk for a box-shaped region. Candidates only have bounds that overlap the
// region, so the visitor must still test the real shape.
template <class Visit>
struct AabbWalk final : btBroadphaseAabbCallback {
    AabbWalk(const Filter& f, Visit v) : filter(f), visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Collider* c = QueryCollider(o, filter)) visit(o, c);
        return true;
    }
    Filter filter;
    Visit visit;
};

// Finds which part of the triangle faces `p` and projects onto it: the corners and edges are tried
// first and the interior is what remains. The dot products d1 to d6 place `p` along ab and ac as
// seen from each corner.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // `p` lies beyond edge ab and between its ends. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and
    // p = (2,-1,0): d1 = 8, d3 = -8 and vc = -64, so the result is halfway along, (2,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the weights of the three corners before scaling. In the same triangle p =
    // (1,1,3) gives 128, 64 and 64, so ab and ac each count a quarter and the result is (1,1,0).
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Records whether any triangle comes within the radius of `centre`, which must be in the mesh's
// local space. The callback cannot stop Bullet's traversal, so once one triangle touches, the rest
// return at once.
struct SphereTriangles final : btTriangleCallback {
    btVector3 centre;
    btScalar radius2 = 0;
    bool touching = false;
    void processTriangle(btVector3* triangle, int, int) override {
        if (touching) return;
        touching =
            (ClosestOnTriangle(centre, triangle[0], triangle[1], triangle[2]) - centre).length2() <= radius2;
    }
};

// Finds the point of the shape nearest to the sphere's centre and compares squared distances;
// exact contact counts as touching. A centre inside a box, sphere or capsule touches with any
// radius, whereas a mesh is only its surface.
bool SphereTouches(const btCollisionObject* o, const btVector3& centre, btScalar radius) {
    const btTransform& tr = o->getWorldTransform();
    const btCollisionShape* shape = o->getCollisionShape();
    const btVector3 local = tr.invXform(centre);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Clamping gives the nearest point of the box. With half extents of 1, a centre at
            // (3,0,0) clamps to (1,0,0), so a radius of 2 just touches: 4 <= 4.
            const btVector3 q(std::clamp(local.x(), -half.x(), half.x()),
                              std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
            return (local - q).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            return local.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int axis = capsule->getUpAxis();
            const btScalar half = capsule->getHalfHeight();
            // The nearest point on the core segment; the capsule then acts as a sphere around that
            // point, and the two radii add up.
            const btVector3 q = AxisVector(axis) * std::clamp(local[axis], -half, half);
            const btScalar r = radius + capsule->getRadius();
            return (local - q).length2() <= r * r;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            SphereTriangles callback;
            callback.centre = local;
            callback.radius2 = radius * radius;
            const btVector3 extent(radius, radius, radius);
            // The box around the sphere limits which triangles are offered; processTriangle then
            // makes the exact test.
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&callback, local - extent,
                                                                           local + extent);
            return callback.touching;
        }
        default:
            return false;
    }
}

// Orders colliders by serial, so that results do not depend on the order in which the broadphase
// found them.
bool BySerial(const Collider* a, const Collider* b) { return a->serial() < b->serial(); }

RaycastHit MakeHit(Collider& collider, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(&collider);
    hit.gameObject = Ref<GameObject>(&collider.gameObject());
    return hit;
}

// Sorts by distance, with the serial deciding ties, and leaves the hits before `from` where they
// are. BoxCastAll relies on that to keep its starting overlaps in front.
void SortHits(std::vector<RaycastHit>& hits, std::size_t from) {
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(from), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) {
                  if (a.distance != b.distance) return a.distance < b.distance;
                  return a.collider->serial() < b.collider->serial();
              });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rays

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with a zero direction or a
    // negative distance.
    if (!(length > 0) || !(maxDistance >= 0)) return std::nullopt;
    impl_->SyncForQuery();
    // The cut also keeps an infinite maxDistance from making the end point infinite or NaN.
    const btScalar maxT = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), dir = ToBt(direction / length);
    const btCollisionObject* best = nullptr;
    Collider* bestCollider = nullptr;
    // Shrinks with each accepted hit and is passed on as the limit for the next object, so farther
    // shapes drop out early.
    btScalar bestT = maxT;
    btVector3 bestNormal(0, 0, 0);
    auto visit = [&](const btCollisionObject* o, Collider* c) {
        btScalar t;
        btVector3 n;
        // Equal distances go to the lower serial, whatever the visiting order. The !best test
        // comes first because a hit at exactly maxT is not below bestT, and bestCollider is still
        // null then.
        if (RayObject(o, from, dir, bestT, t, n) &&
            (!best || t < bestT || (t == bestT && c->serial() < bestCollider->serial()))) {
            best = o;
            bestCollider = c;
            bestT = t;
            bestNormal = n;
        }
    };
    RayWalk walk(from, from + dir * maxT, Filter{layerMask, triggers == QueryTriggers::Collide}, visit);
    impl_->broadphase->rayTest(from, from + dir * maxT, walk);
    if (!best) return std::nullopt;
    return MakeHit(*bestCollider, FromBt(from + dir * bestT), FromBt(bestNormal), bestT);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::size_t PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     std::vector<RaycastHit>& hits, std::uint32_t layerMask,
                                     QueryTriggers triggers) {
    // Cleared before the input is checked, so a rejected query leaves no hits from an earlier
    // call.
    hits.clear();
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance >= 0)) return 0;
    impl_->SyncForQuery();
    const btScalar maxT = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), dir = ToBt(direction / length);
    auto visit = [&](const btCollisionObject* o, Collider* c) {
        btScalar t;
        btVector3 n;
        // Uses the full maxT for each object, unlike Raycast, because hits behind the nearest one
        // are wanted too. An object adds at most one hit, its first.
        if (RayObject(o, from, dir, maxT, t, n))
            hits.push_back(MakeHit(*c, FromBt(from + dir * t), FromBt(n), t));
    };
    RayWalk walk(from, from + dir * maxT, Filter{layerMask, triggers == QueryTriggers::Collide}, visit);
    impl_->broadphase->rayTest(from, from + dir * maxT, walk);
    SortHits(hits, 0);
    return hits.size();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

// ---------------------------------------------------------------------------------------------
// Sphere overlap

std::size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                        std::vector<Ref<Collider>>& results, std::uint32_t layerMask,
                                        QueryTriggers triggers) {
    results.clear();
    // Rejects negative and NaN radii. Zero is allowed and asks what contains or touches the point.
    if (!(radius >= 0)) return 0;
    impl_->SyncForQuery();
    const btVector3 c = ToBt(center);
    // Scratch storage shared with BoxCastAll, which saves an allocation per query. Its contents
    // last only until the next of these calls.
    std::vector<Collider*>& found = impl_->overlapScratch;
    found.clear();
    auto visit = [&](const btCollisionObject* o, Collider* collider) {
        // The broadphase was asked about the box around the sphere, so colliders near the box's
        // corners are sorted out here.
        if (SphereTouches(o, c, radius)) found.push_back(collider);
    };
    AabbWalk walk(Filter{layerMask, triggers == QueryTriggers::Collide}, visit);
    const btVector3 extent(radius, radius, radius);
    impl_->broadphase->aabbTest(c - extent, c + extent, walk);
    std::sort(found.begin(), found.end(), BySerial);
    for (Collider* collider : found) results.emplace_back(collider);
    return results.size();
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                       std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<Ref<Collider>> results;
    OverlapSphere(center, radius, results, layerMask, triggers);
    return results;
}

// ---------------------------------------------------------------------------------------------
// Box cast

namespace {

// Collects the colliders that a box touches where it starts. needsCollision replaces Bullet's own
// group and mask check with the query's filter.
struct StartOverlaps final : btCollisionWorld::ContactResultCallback {
    StartOverlaps(const Filter& f, std::vector<Collider*>& out) : filter(f), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter) != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The probe may be on either side of the pair. It has no user pointer, so QueryCollider
        // returns null for it and only the other object is added.
        for (const btCollisionObjectWrapper* w : {a, b}) {
            auto* c = QueryCollider(w->getCollisionObject(), filter);
            // Bullet reports each contact point separately, so one collider can turn up several
            // times.
            if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        }
        return 0;
    }
    Filter filter;
    std::vector<Collider*>& found;
};

// Collects the first hit of a moving box on each collider, leaving out those it touched at the
// start, which are already reported. It holds references to both lists, so they must outlive the
// sweep.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    SweepHits(const Filter& f, const std::vector<Collider*>& skip, std::vector<SweptHit>& out)
        : filter(f), overlapping(skip), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = QueryCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
        return c && std::find(overlapping.begin(), overlapping.end(), c) == overlapping.end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        auto* c = static_cast<Collider*>(r.m_hitCollisionObject->getUserPointer());
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const SweptHit hit{c, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized())};
        // A mesh can report several triangles; only the one with the smallest fraction is kept for
        // its collider.
        auto it = std::find_if(hits.begin(), hits.end(), [c](const SweptHit& h) { return h.collider == c; });
        if (it == hits.end()) {
            hits.push_back(hit);
        } else if (hit.fraction < it->fraction) {
            *it = hit;
        }
        return m_closestHitFraction;  // keep collecting beyond the nearest
    }
    Filter filter;
    const std::vector<Collider*>& overlapping;
    std::vector<SweptHit>& hits;
};

}  // namespace

// Reports the colliders touched at the start first, ordered by serial, then those met along the
// way, ordered by distance. A zero direction or distance gives just the first group.
std::size_t PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                     const Vector3& direction, const Quaternion& orientation,
                                     float maxDistance, std::vector<RaycastHit>& hits,
                                     std::uint32_t layerMask, QueryTriggers triggers) {
    hits.clear();
    if (!(maxDistance >= 0)) return 0;
    impl_->SyncForQuery();
    const Filter filter{layerMask, triggers == QueryTriggers::Collide};
    // Negative extents are mirrored and flat ones get a little thickness: (-1, 0, 2) becomes (1,
    // 0.0001, 2).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    const btQuaternion rotation = ToBt(glm::normalize(orientation));
    const btTransform start(rotation, ToBt(center));

    std::vector<Collider*>& overlapping = impl_->overlapScratch;
    overlapping.clear();
    // A temporary object that is never added to the world; contactTest needs only its shape and
    // transform.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(start);
    StartOverlaps overlaps(filter, overlapping);
    impl_->world->contactTest(&probe, overlaps);
    std::sort(overlapping.begin(), overlapping.end(), BySerial);
    const float length = glm::length(direction);
    const Vector3 unit = length > 0 ? direction / length : Vector3(0);
    // A starting overlap has no point of first contact, so the point is left at zero, the distance
    // is 0 and the normal faces against the cast.
    for (Collider* c : overlapping) hits.push_back(MakeHit(*c, Vector3(0), -unit, 0));

    if (length > 0 && maxDistance > 0) {
        const btScalar distance = std::min(maxDistance, kMaxQueryDistance);
        const btTransform end(rotation, ToBt(center + unit * distance));
        auto& swept = impl_->sweepScratch;
        swept.clear();
        SweepHits sweep(filter, overlapping, swept);
        impl_->world->convexSweepTest(&box, start, end, sweep);
        // The number of starting overlaps, from which the sorting below begins.
        const std::size_t first = hits.size();
        for (const auto& h : swept)
            hits.push_back(MakeHit(*h.collider, h.point, h.normal, h.fraction * distance));
        SortHits(hits, first);
    }
    return hits.size();
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                                 const Vector3& direction, const Quaternion& orientation,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    BoxCastAll(center, halfExtents, direction, orientation, maxDistance, hits, layerMask, triggers);
    return hits;
}

// ---------------------------------------------------------------------------------------------
// Character sweeps

namespace {

// What may stop a character: solid colliders, but none of those that move with it (on its own object
// or below it, as the standing capsule and the limbs of a figure are).
bool BlocksCharacter(const btCollisionObject* o, const btCollisionObject* self) {
    if (o == self || !(o->getUserIndex3() & kBlocksCharactersBit)) return false;
    const auto* collider = static_cast<const Collider*>(o->getUserPointer());
    const auto* character = static_cast<const Collider*>(self->getUserPointer());
    // Without a collider on both sides there is no hierarchy to compare, so the object blocks.
    if (!collider || !character) return true;
    // Climbs from the candidate to the root; meeting the character's transform on the way means
    // that it moves along. A collider on a parent of the character is not met this way and still
    // blocks.
    for (const Transform* t = &collider->transform(); t; t = t->parent())
        if (t == &character->transform()) return false;
    return true;
}

// Keeps the nearest surface that opposes the movement. `self` and `direction` must be set before
// the sweep: with `direction` left at zero every dot product is 0 and no surface would count.
struct CharacterSweep final : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 direction{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return BlocksCharacter(o, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Too short to normalise, so this hit has no usable direction and is ignored.
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // Surfaces touched in passing or being left do not block.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        // The fraction starts at 1, so only contacts before the end of the move count. Lowering
        // it, which happens just for blocking surfaces, lets Bullet drop farther candidates
        // without an ignored surface hiding one behind it.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            point = r.m_hitPointLocal;  // world space for sweeps
            hit = true;
        }
        return m_closestHitFraction;
    }
};

// Bullet's closest-hit ray, but limited to what BlocksCharacter accepts, so it passes through the
// character itself and all that moves with it.
struct CharacterGroundRay final : btCollisionWorld::ClosestRayResultCallback {
    CharacterGroundRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* self = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return BlocksCharacter(o, self);
    }
};

// Finds the deepest penetration and the push that undoes it. Bullet gives overlap as a negative
// distance: -0.05 with a normal pointing up becomes a push of 0.05 upwards.
struct CharacterContacts final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return BlocksCharacter(o, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btScalar depth = -cp.getDistance();
        // `deepest` starts at 0, so contacts that are merely close or just touching never produce
        // a push.
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from B to A; flip it when this body is B.
        push = (b->getCollisionObject() == self ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB) * depth;
        return 0;
    }
};

}  // namespace

// Moves the character's shape from `from` to `to` without changing the body. On a hit the shape
// can travel from + (to - from) * fraction, so a fraction of 0.25 on a move of 2 allows 0.5. A
// body without a handle, or a free path, gives the default result.
PhysicsWorld::SweepResult PhysicsWorld::SweepCharacter(const CharacterBody& body, const Vector3& from,
                                                       const Vector3& to) {
    SweepResult result;
    if (body.handle_ < 0) return result;
    const ColliderEntry& e = impl_->entry(body.handle_);
    CharacterSweep sweep;
    sweep.self = e.object.get();
    sweep.direction = ToBt(to - from).normalized();
    // No rotation is applied, so the shape stays upright whatever the object's own rotation is.
    const btTransform start(btQuaternion::getIdentity(), ToBt(from)),
        end(btQuaternion::getIdentity(), ToBt(to));
    impl_->world->convexSweepTest(static_cast<const btConvexShape*>(e.shape.get()), start, end, sweep);
    if (sweep.hit) {
        result.hit = true;
        result.fraction = sweep.m_closestHitFraction;
        result.normal = FromBt(sweep.normal);
        result.point = FromBt(sweep.point);
    }
    return result;
}

// Casts a thin ray straight down the world's Y axis and returns the slope of the surface under
// that one point. Nothing is returned when the ray finds no blocking surface, the distance is not
// positive or the body is not in the world.
std::optional<Vector3> PhysicsWorld::CharacterGroundNormal(const CharacterBody& body, const Vector3& from,
                                                           float distance) {
    if (body.handle_ < 0 || !(distance > 0)) return std::nullopt;
    const btVector3 start = ToBt(from), end = ToBt(from - Vector3(0, distance, 0));
    CharacterGroundRay ray(start, end);
    ray.self = impl_->entry(body.handle_).object.get();
    impl_->world->rayTest(start, end, ray);
    if (!ray.hasHit()) return std::nullopt;
    return FromBt(ray.m_hitNormalWorld.normalized());
}

// Works out where the centre must go to leave the geometry it overlaps and returns that place; the
// caller has to move the character.
Vector3 PhysicsWorld::Depenetrate(const CharacterBody& body, const Vector3& centre) {
    if (body.handle_ < 0) return centre;
    const ColliderEntry& e = impl_->entry(body.handle_);
    btCollisionObject* self = e.object.get();
    // The tests below move the real collision object, so its transform is saved here and put back
    // before returning.
    const btTransform saved = self->getWorldTransform();
    btVector3 c = ToBt(centre);
    // Each pass undoes only the deepest contact, because adding up all pushes would overshoot
    // where several contacts share a surface. A corner can need one pass per wall, and a push may
    // cause a new overlap, so it repeats. After four passes the last position is returned even if
    // some overlap remains.
    for (int i = 0; i < 4; ++i) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        CharacterContacts contacts;
        contacts.self = self;
        impl_->world->contactTest(self, contacts);
        // Overlap of up to a tenth of a millimetre is accepted, which ends the loop early once the
        // shape is practically free.
        if (contacts.deepest <= 1e-4f) break;
        c += contacts.push;
    }
    self->setWorldTransform(saved);
    return FromBt(c);
}

}  // namespace nw
