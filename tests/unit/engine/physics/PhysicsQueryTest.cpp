/*
 * Checks raycasts, sphere overlaps and box casts against one small room of known geometry. SetUp
 * gives the solid shapes and the trigger layers of their own, so a mask can single out one
 * collider, and the expected distances follow from the positions noted there. Tables cover the
 * single ray and the sphere overlap; further tests move, resize, disable and destroy the wall to
 * see when queries notice. The mesh test at the end stands apart and uses its own engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;
using physics::LayerBit;

// A small room: a floor, a wall ahead, a ball to the right, a trigger to the left, a pillar behind,
// a box turned 45 degrees, a mesh ramp, a shelf above the ball and a box on "Ignore Raycast".
class PhysicsQueryTest : public ::testing::Test {
protected:
    // The order of creation matters: the overlap table expects its names in this order, so a
    // collider added in between has to be added to those lists at the same place.
    void SetUp() override {
        floor = &MakeFloor(engine);                                                 // top at y 0
        wall = &MakeBox(engine, "wall", Vector3(0, 1, 5), Vector3(4, 2, 0.2f), 8);  // face at z 4.9
        ball = &MakeSphere(engine, "ball", Vector3(3, 1, 0), 0.5f, 9);              // surface at x 2.5
        trigger =
            &MakeBox(engine, "trigger", Vector3(-3, 1, 0), Vector3(1, 1, 1), 10, true);  // face at x -2.5
        GameObject& pillarObject = Place(engine, "pillar", Vector3(0, 1, -4), 11);
        pillar = &pillarObject.AddComponent<CapsuleCollider>();  // radius 0.5, y 0..2
        turned = &MakeBox(engine, "turned", Vector3(-6, 1, -6), Vector3(1, 1, 1), 12);
        // Turned by 45 degrees, the unit box points an edge along each of x and z and reaches
        // about 0.707 from its centre instead of 0.5.
        turned->transform().SetRotation(math::Euler(0, 45, 0));
        GameObject& rampObject = Place(engine, "ramp", Vector3(6, 0, 6), 13);
        ramp = &rampObject.AddComponent<MeshCollider>();
        // A quad rising from y 0 at z -1 to y 2 at z 1, two triangles.
        ramp->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 1, 2, 0, 2, 3});
        shelf = &MakeBox(engine, "shelf", Vector3(3, 3, 0), Vector3(2, 0.2f, 2), 14);  // underside at y 2.9
        hidden =
            &MakeBox(engine, "hidden", Vector3(0, 1, -8), Vector3(1, 1, 1), physics::kIgnoreRaycastLayer);
    }

    PhysicsWorld& world() { return PhysicsWorld::Of(engine); }

    // Turns a miss into the name "none", so the tables can state hits and misses in the same
    // column. No object in the room may have that name.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->gameObject->name() : std::string("none");
    }

    Engine engine;
    BoxCollider* floor = nullptr;
    BoxCollider* wall = nullptr;
    SphereCollider* ball = nullptr;
    BoxCollider* trigger = nullptr;
    CapsuleCollider* pillar = nullptr;
    BoxCollider* turned = nullptr;
    MeshCollider* ramp = nullptr;
    BoxCollider* shelf = nullptr;
    BoxCollider* hidden = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastTable) {
    const Vector3 eye(0, 1, 0);
    // About 0.707, used in two ways: as each component of a unit normal at 45 degrees, and as the
    // reach of the turned box from its centre to its edge.
    const float diagonal = std::sqrt(2.0f) * 0.5f;
    struct Case {
        // For rows that expect "none", distance and normal are fillers that are never compared.
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;
        float distance;
        Vector3 normal;
    };
    // The turned box is hit 0.1 m beside its edge so that just one face is met: the surface there
    // is 0.707 - 0.1 = 0.607 in front of the centre at z -6, hence a distance of 6.1 - 0.707. The
    // two mesh rows meet the same slope from either side and expect opposite normals, each facing
    // the ray. A ray that starts inside a collider does not report it.
    const Case cases[] = {
        {"box face",
         eye,
         {0, 0, 1},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "wall",
         4.9f,
         {0, 0, -1}},
        {"beyond reach", eye, {0, 0, 1}, 4.8f, physics::kAllLayers, QueryTriggers::Collide, "none", 0, {}},
        {"masked out", eye, {0, 0, 1}, 10, ~LayerBit(8), QueryTriggers::Collide, "none", 0, {}},
        {"mask of its layer",
         eye,
         {0, 0, 1},
         10,
         LayerBit(8),
         QueryTriggers::Collide,
         "wall",
         4.9f,
         {0, 0, -1}},
        {"direction not unit",
         eye,
         {0, 0, 7},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "wall",
         4.9f,
         {0, 0, -1}},
        {"sphere", eye, {1, 0, 0}, 10, physics::kAllLayers, QueryTriggers::Collide, "ball", 2.5f, {-1, 0, 0}},
        {"trigger included",
         eye,
         {-1, 0, 0},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "trigger",
         2.5f,
         {1, 0, 0}},
        {"trigger ignored", eye, {-1, 0, 0}, 10, physics::kAllLayers, QueryTriggers::Ignore, "none", 0, {}},
        {"capsule side",
         eye,
         {0, 0, -1},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "pillar",
         3.5f,
         {0, 0, 1}},
        {"capsule cap",
         {0, 5, -4},
         {0, -1, 0},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "pillar",
         3,
         {0, 1, 0}},
        {"floor below",
         {1, 1, 1},
         {0, -1, 0},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "floor",
         1,
         {0, 1, 0}},
        {"turned box",
         {-5.9f, 1, 0},
         {0, 0, -1},
         10,
         LayerBit(12),
         QueryTriggers::Collide,
         "turned",
         6.1f - diagonal,
         {diagonal, 0, diagonal}},
        {"mesh from above",
         {6, 5, 6},
         {0, -1, 0},
         10,
         LayerBit(13),
         QueryTriggers::Collide,
         "ramp",
         4,
         {0, diagonal, -diagonal}},
        {"mesh from below",
         {6, -1, 6},
         {0, 1, 0},
         10,
         LayerBit(13),
         QueryTriggers::Collide,
         "ramp",
         2,
         {0, -diagonal, diagonal}},
        {"starts inside the ball",
         {3, 1, 0},
         {1, 0, 0},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "none",
         0,
         {}},
        {"starts inside, hits what is beyond",
         {3, 1, 0},
         {0, 1, 0},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "shelf",
         1.9f,
         {0, -1, 0}},
        {"default mask skips Ignore Raycast",
         {0, 1, -6},
         {0, 0, -1},
         10,
         physics::kDefaultRaycastLayers,
         QueryTriggers::Collide,
         "none",
         0,
         {}},
        {"all layers include it",
         {0, 1, -6},
         {0, 0, -1},
         10,
         physics::kAllLayers,
         QueryTriggers::Collide,
         "hidden",
         1.5f,
         {0, 0, 1}},
        {"zero direction", eye, {0, 0, 0}, 10, physics::kAllLayers, QueryTriggers::Collide, "none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = world().Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        // A fatal check, because the lines below read the hit and compare it with values that only
        // fit the expected collider.
        ASSERT_EQ(NameOf(hit), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The direction is normalised because distances are in metres and not in multiples of the
        // direction: the row with {0, 0, 7} still expects 4.9. The zero direction never gets here,
        // as its miss has already moved on to the next case.
        const Vector3 along = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit->point - along), 0, 1e-3f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-3f);
        EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    }
}

TEST_F(PhysicsQueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Through the trigger and the ball; the two-sided ramp is crossed at one place only.
    const auto hits = world().RaycastAll(Vector3(-10, 1, 0), Vector3(1, 0, 0), 20);
    // The ray starts at x -10. The trigger's near face at x -3.5 is 6.5 away and the ball's
    // surface at x 2.5 is 12.5 away.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "trigger");
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-3f);
    EXPECT_EQ(hits[1].gameObject->name(), "ball");
    EXPECT_NEAR(hits[1].distance, 12.5f, 1e-3f);

    std::vector<RaycastHit> reused;
    // This overload fills the caller's vector and returns the number of hits. Ignoring triggers
    // leaves only the ball.
    EXPECT_EQ(world().RaycastAll(Vector3(-10, 1, 0), Vector3(1, 0, 0), 20, reused, physics::kAllLayers,
                                 QueryTriggers::Ignore),
              1u);
    EXPECT_EQ(reused[0].gameObject->name(), "ball");

    // A mesh is reported once even where the ray meets two of its triangles (on their shared edge).
    const auto meshHits = world().RaycastAll(Vector3(6, 5, 6), Vector3(0, -1, 0), 20, LayerBit(13));
    EXPECT_EQ(meshHits.size(), 1u);
}

TEST_F(PhysicsQueryTest, OverlapSphereTable) {
    struct Case {
        const char* what;
        Vector3 center;
        float radius;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;  // creation order
    };
    // Radii are chosen close to the limits. The shelf's nearest edge is about 2.76 from the eye,
    // so radius 3 reaches it. The turned box ends at z -6.707, about 0.043 from the sphere's
    // centre, so 0.03 misses and 0.05 touches. The mesh slopes at 45 degrees, so a centre 0.5
    // above it is only about 0.35 from the surface. A sphere wholly inside a box counts as
    // touching it.
    const Case cases[] = {
        {"around the eye",
         {0, 1, 0},
         3,
         physics::kAllLayers,
         QueryTriggers::Collide,
         {"floor", "ball", "trigger", "shelf"}},
        {"triggers ignored",
         {0, 1, 0},
         3,
         physics::kAllLayers,
         QueryTriggers::Ignore,
         {"floor", "ball", "shelf"}},
        {"by mask", {0, 1, 0}, 3, LayerBit(9) | LayerBit(10), QueryTriggers::Collide, {"ball", "trigger"}},
        {"just short of the capsule", {0, 1, 0}, 3.49f, LayerBit(11), QueryTriggers::Collide, {}},
        {"touching the capsule", {0, 1, 0}, 3.51f, LayerBit(11), QueryTriggers::Collide, {"pillar"}},
        {"inside a box", {-3, 1, 0}, 0.01f, physics::kAllLayers, QueryTriggers::Collide, {"trigger"}},
        {"box corner, not its bounds", {-6, 1, -6.75f}, 0.03f, LayerBit(12), QueryTriggers::Collide, {}},
        {"turned box face", {-6, 1, -6.75f}, 0.05f, LayerBit(12), QueryTriggers::Collide, {"turned"}},
        {"near the mesh surface", {6, 1.5f, 6}, 0.5f, LayerBit(13), QueryTriggers::Collide, {"ramp"}},
        {"above the mesh", {6, 2.5f, 6}, 0.5f, LayerBit(13), QueryTriggers::Collide, {}},
        {"empty space", {0, 6, 0}, 1, physics::kAllLayers, QueryTriggers::Collide, {}},
    };
    // One vector serves all cases, so the query has to replace the old contents: a row that
    // expects nothing would fail on names left from the row before.
    std::vector<Ref<Collider>> results;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().OverlapSphere(c.center, c.radius, results, c.mask, c.triggers);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r->gameObject().name());
        // Comparing whole vectors checks the order as well as the names.
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(PhysicsQueryTest, BoxCastAllListsStartOverlapsThenHitsAlongTheWay) {
    // A small box inside the ball, cast up to the shelf (as a weighing scale does).
    const auto hits = world().BoxCastAll(Vector3(3, 1, 0), Vector3(0.25f), Vector3(0, 1, 0), math::Identity(),
                                         5, LayerBit(9) | LayerBit(14));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "ball");
    // A collider overlapped at the start has no real contact to report. It comes with distance 0,
    // a zero point and a normal against the cast, so a caller must not take the point for a place
    // in the world.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vector3(0));
    EXPECT_EQ(hits[0].normal, Vector3(0, -1, 0));
    EXPECT_EQ(hits[1].gameObject->name(), "shelf");
    EXPECT_NEAR(hits[1].distance, 2.9f - 1.25f, 0.02f);
    EXPECT_NEAR(hits[1].normal.y, -1, 0.01f);

    EXPECT_TRUE(world()
                    .BoxCastAll(Vector3(3, 1, 0), Vector3(0.25f), Vector3(0, 1, 0), math::Identity(), 1.6f,
                                LayerBit(14))
                    .empty())
        << "the shelf is out of reach";
    // A box turned 45 degrees reaches the wall with its corner first.
    const auto turnedHits = world().BoxCastAll(Vector3(0, 1, 2), Vector3(0.5f), Vector3(0, 0, 1),
                                               math::Euler(0, 45, 0), 10, LayerBit(8));
    ASSERT_EQ(turnedHits.size(), 1u);
    // The wall's face is 2.9 m from the box's centre, and the turned box reaches sqrt(0.5), about
    // 0.707, ahead of it, so the cast travels about 2.19 m.
    EXPECT_NEAR(turnedHits[0].distance, 2.9f - std::sqrt(0.5f), 0.02f);
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsEnabledFlagsAndLayersAsTheyAreNow) {
    // Casts a new ray at each call, so every change to the wall is tested by a query made right
    // after it, without a step in between.
    auto wallAt = [&] { return NameOf(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)); };
    ASSERT_EQ(wallAt(), "wall");

    // Moved in the same frame, before the next physics step.
    wall->transform().SetPosition(Vector3(0, 5, 5));
    // Raised to y 5, the wall spans y 4 to 6 and the ray at y 1 passes beneath it.
    EXPECT_EQ(wallAt(), "none");
    wall->transform().SetPosition(Vector3(0, 1, 5));
    EXPECT_EQ(wallAt(), "wall");

    wall->SetEnabled(false);
    EXPECT_EQ(wallAt(), "none");
    wall->SetEnabled(true);
    EXPECT_EQ(wallAt(), "wall");

    wall->gameObject().SetActive(false);
    EXPECT_EQ(wallAt(), "none");
    wall->gameObject().SetActive(true);
    EXPECT_EQ(wallAt(), "wall");

    wall->gameObject().SetLayer(20);
    EXPECT_EQ(NameOf(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10, LayerBit(8))), "none");

    // Size and centre changes apply at once.
    wall->SetCenter(Vector3(0, 0, 1));
    // The centre moves the box 1 m back, so the near face goes from 4.9 to 5.9. The new depth of
    // 2.2 then brings it forward to 6 - 1.1 = 4.9.
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)->distance, 5.9f, 1e-3f);
    wall->SetSize(Vector3(4, 2, 2.2f));
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)->distance, 4.9f, 1e-3f);

    Destroy(&wall->gameObject());
    // Unlike the changes above, destruction is checked only after a step, so nothing is claimed
    // about queries later in the same frame.
    engine.Step();
    EXPECT_EQ(wallAt(), "none");
}

TEST_F(PhysicsQueryTest, AStillColliderMovedByAScriptIsSeenNextFrameOrAfterSyncTransforms) {
    engine.RunFrames(200);  // everything has long stood still
    wall->transform().SetPosition(Vector3(0, 1, 7));
    // After standing still for long, a moved collider is only sure to be seen after this call or
    // in the next frame. The first move here relies on the call, the second on the step.
    world().SyncTransforms();
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)->distance, 6.9f, 1e-3f);

    wall->transform().SetPosition(Vector3(0, 1, 8));
    engine.Step();
    // The near face is 0.1 m in front of the wall's centre, so z 8 gives 7.9, just as z 7 gave
    // 6.9.
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)->distance, 7.9f, 1e-3f);
    // From then on it is watched again: moves are seen at once.
    wall->transform().SetPosition(Vector3(0, 1, 6));
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 10)->distance, 5.9f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ScaleAndParentsPlaceColliders) {
    // A unit box under a parent scaled by 2 and moved, and a sphere whose radius takes the largest axis.
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetPosition(Vector3(0, 0, -12));
    parent.transform().SetLocalScale(Vector3(2, 2, 2));
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition(Vector3(0, 1, 0));  // world (0, 2, -12), 2 m wide
    child.AddComponent<BoxCollider>();
    // The doubled box is 2 m deep, so its near face is at z -11, 5 m from the ray's start.
    EXPECT_NEAR(world().Raycast(Vector3(0, 2, -6), Vector3(0, 0, -1), 10, physics::kAllLayers)->distance, 5,
                1e-3f);

    ball->transform().SetLocalScale(Vector3(1, 3, 1));
    // A sphere stays a sphere under uneven scale: the largest factor, 3, makes the radius 1.5, so
    // the surface facing the ray moves from x 2.5 to x 1.5 although the x scale is still 1.
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), 10)->distance, 1.5f, 1e-3f);

    parent.transform().SetLocalScale(Vector3(1, 1, 1));  // the child is now 1 m wide at (0, 1, -12)
    // The box named hidden stands in the way at z -8. The default mask leaves out its layer, so
    // the ray goes on to the child's face at z -11.5.
    EXPECT_NEAR(world().Raycast(Vector3(0, 1, -6), Vector3(0, 0, -1), 10)->distance, 5.5f, 1e-3f);
}

TEST(PhysicsMeshTest, BadIndicesAreDroppedWithAWarning) {
    Engine engine;
    int warnings = 0;
    // The callback writes to a local that is destroyed before the engine is, so it is unsubscribed
    // before the test returns.
    const int id = engine.log.Subscribe(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    GameObject& go = engine.CreateGameObject("mesh");
    auto& mesh = go.AddComponent<MeshCollider>();
    // Seven indices for three vertices: 0, 1, 2 is a good triangle, the next one names vertex 7,
    // and the last index has no triangle to belong to. Both faults together give one warning, and
    // the good triangle still stops the ray.
    mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(PhysicsWorld::Of(engine).Raycast(Vector3(0, 1, 0), Vector3(0, -1, 0), 5).has_value());
    // An empty mesh is accepted and replaces the old triangles, so the same ray now finds nothing.
    mesh.SetMesh({}, {});
    EXPECT_FALSE(PhysicsWorld::Of(engine).Raycast(Vector3(0, 1, 0), Vector3(0, -1, 0), 5).has_value());
    engine.log.Unsubscribe(id);
}

}  // namespace
}  // namespace nw
