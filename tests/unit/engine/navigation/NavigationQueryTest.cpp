/*
 * Exercises path, nearest-point and triangulation queries on a baked mesh, and the life of the
 * surface that supplies it. The query tests share a fixture level of two separate islands, one
 * partly divided by a wall, and compare results with positions worked out from the floor edges,
 * the wall and the agent radius. The surface tests each build their own engine, since they change
 * which sources exist, whether a surface is enabled and which mesh is live. Geometry has to be in
 * place before a bake, and a bake has to succeed before queries find anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

using navtest::AddFloor;
using navtest::AddWall;

// Sums the straight legs between neighbouring corners, so a path with fewer than two corners has
// length 0.
float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// Leaves height out, because points on the mesh may lie a little above or below the floor; the
// tests check y separately with a wider tolerance.
float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// Island A (0..20 x 0..10) with a wall across most of it at x = 10, and island B (30..40 x 0..10) apart.
// The mesh keeps the agent radius (0.4) from walls, and a cell or two more from drop-offs.
class NavigationQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::BakeLevel(engine, [](NavMeshSource& s) {
            AddFloor(s, 0, 0, 20, 10);
            AddWall(s, 10, 0, 7, true);
            AddFloor(s, 30, 0, 40, 10);
        });
        nav = engine.GetService<NavigationService>();
        ASSERT_NE(nav, nullptr);
        // BakeLevel drops the result of Bake, so a failed bake shows up here. A fatal failure in
        // SetUp also keeps the test body from running on an empty mesh.
        ASSERT_TRUE(nav->hasNavMesh());
    }

    Engine engine;
    NavigationService* nav = nullptr;
};

// An end point near the mesh is moved onto it, so an end 1.5 m up still gives a complete path. A
// goal on the other island gives a partial path to the closest reachable point: the edge at x = 20
// less the 0.4 radius and about a cell is near 19.4. A start or end far from the mesh gives no
// path at all.
TEST_F(NavigationQueryTest, PathStatusFollowsReachability) {
    struct Case {
        const char* name;
        Vector3 from, to;
        NavMeshPathStatus status;
        Vector3 end;  // where the path ends (horizontally)
    };
    const Case cases[] = {
        {"same side", {2, 0, 5}, {8, 0, 5}, NavMeshPathStatus::Complete, {8, 0, 5}},
        {"around the wall", {5, 0, 2}, {15, 0, 2}, NavMeshPathStatus::Complete, {15, 0, 2}},
        {"end a little off the mesh", {2, 0, 5}, {8, 1.5f, 5}, NavMeshPathStatus::Complete, {8, 0, 5}},
        {"other island", {2, 0, 8}, {35, 0, 8}, NavMeshPathStatus::Partial, {19.4f, 0, 8}},
        {"start off the mesh", {100, 0, 100}, {8, 0, 5}, NavMeshPathStatus::Invalid, {}},
        {"end off the mesh", {2, 0, 5}, {100, 0, 100}, NavMeshPathStatus::Invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshPath path = nav->CalculatePath(c.from, c.to);
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::Invalid) {
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(Horizontal(path.corners.front(), c.from), 0.05f);
        EXPECT_LT(Horizontal(path.corners.back(), c.end), 0.25f);
        for (const Vector3& corner : path.corners) EXPECT_NEAR(corner.y, 0, 0.3f);
    }
}

TEST_F(NavigationQueryTest, PathAroundAWallTurnsAtItsEnd) {
    const NavMeshPath path = nav->CalculatePath({5, 0, 2}, {15, 0, 2});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    // The wall runs to z = 7; the agent keeps its radius from the wall's end.
    float highest = 0;
    for (const Vector3& corner : path.corners) highest = std::max(highest, corner.z);
    EXPECT_GT(highest, 7.0f);
    EXPECT_LT(highest, 8.0f);
    // Touching the wall's end at (10, 7) would take two diagonal legs of about 7.07 m, 14.14 m
    // together. The path has to swing wider than that, so it must be longer.
    EXPECT_GT(PathLength(path), 2 * std::sqrt(5.0f * 5.0f + 5.0f * 5.0f));
}

// The first call has to fill the corners, or the second, which fails at its start point, would
// have nothing stale to clear.
TEST_F(NavigationQueryTest, ReusedPathKeepsNoStaleCorners) {
    NavMeshPath path;
    EXPECT_TRUE(nav->CalculatePath({5, 0, 2}, {15, 0, 2}, path));
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_FALSE(nav->CalculatePath({100, 0, 100}, {15, 0, 2}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

// The expected points follow from the level. The wall's face is at x = 10.1, and the 0.4 radius
// puts the nearest mesh at 10.5. From x = 22 the edge near 19.4 is 2.6 m away, inside a reach of 3
// but not of 1. From x = 28 island B is about 2.4 m away, while island A at 8.6 m is out of reach.
TEST_F(NavigationQueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    const Case cases[] = {
        {"above the floor", {5, 1, 5}, 2, true, {5, 0, 5}},
        {"beyond reach above", {5, 3, 5}, 2, false, {}},
        {"beside an edge, within reach", {22, 0, 5}, 3, true, {19.4f, 0, 5}},
        {"beside an edge, beyond reach", {22, 0, 5}, 1, false, {}},
        {"in the gap, nearer island B", {28, 0, 5}, 5, true, {30.4f, 0, 5}},
        {"next to the wall", {10.1f, 0, 3}, 1, true, {10.5f, 0, 3}},
        {"negative distance", {5, 0, 5}, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Vector3> hit = nav->SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_LT(Horizontal(*hit, c.expected), 0.25f);
        EXPECT_NEAR(hit->y, 0, 0.3f);
        // The limit applies to the straight distance including height, so a hit in the corner of a
        // search box but outside the sphere would fail. The small margin allows for rounding.
        EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance + 1e-4f);
    }
}

// The indices come in threes, with one area for each triangle. They are checked against the vertex
// count first, then each vertex is sampled back onto the mesh, and both islands must have
// contributed some.
TEST_F(NavigationQueryTest, TriangulationCoversTheMeshAndItsVerticesLieOnIt) {
    const NavMeshTriangulation tri = nav->CalculateTriangulation();
    ASSERT_FALSE(tri.vertices.empty());
    ASSERT_EQ(tri.indices.size() % 3, 0u);
    ASSERT_EQ(tri.areas.size(), tri.indices.size() / 3);
    for (int index : tri.indices) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(tri.vertices.size()));
    }
    bool onA = false, onB = false;
    for (const Vector3& v : tri.vertices) {
        EXPECT_TRUE(nav->SamplePosition(v, 0.1f).has_value()) << v.x << " " << v.y << " " << v.z;
        EXPECT_TRUE((v.x >= 0 && v.x <= 20) || (v.x >= 30 && v.x <= 40));
        onA |= v.x < 20;
        onB |= v.x > 30;
    }
    EXPECT_TRUE(onA && onB);
    // Welded: the vertices are distinct.
    for (std::size_t i = 0; i < tri.vertices.size(); ++i)
        for (std::size_t j = i + 1; j < tri.vertices.size(); ++j)
            ASSERT_GT(glm::distance(tri.vertices[i], tri.vertices[j]), 1e-3f);
}

// The static calls take no engine, so the first three reach the fixture's. A newer engine without
// a navigation service must give empty and invalid results instead of falling back to the older
// engine's mesh.
TEST_F(NavigationQueryTest, StaticAccessReadsTheCurrentEngine) {
    EXPECT_TRUE(NavMesh::SamplePosition({5, 1, 5}, 2).has_value());
    EXPECT_EQ(NavMesh::CalculatePath({2, 0, 8}, {35, 0, 8}).status, NavMeshPathStatus::Partial);
    EXPECT_FALSE(NavMesh::CalculateTriangulation().indices.empty());
    {
        Engine other;  // current while it lives; it has no navigation
        EXPECT_FALSE(NavMesh::SamplePosition({5, 1, 5}, 2).has_value());
        EXPECT_EQ(NavMesh::CalculatePath({2, 0, 5}, {8, 0, 5}).status, NavMeshPathStatus::Invalid);
    }
}

// Nothing calls Bake here; the data appears during the first step. The floors lie 10 m apart, so a
// probe with 0.5 m reach can only hit the floor it is meant for. The moved floor spans z 0 to 10
// in its own space and 20 to 30 in the world, hence the probe at z = 25.
TEST(NavMeshSurfaceTest, BakesOnItsFirstFrameFromActiveEnabledSources) {
    Engine engine;
    GameObject& floor = engine.CreateGameObject("Floor");
    AddFloor(floor.AddComponent<NavMeshSource>(), 0, 0, 10, 10);
    GameObject& hidden = engine.CreateGameObject("Hidden");
    AddFloor(hidden.AddComponent<NavMeshSource>(), 20, 0, 30, 10);
    hidden.SetActive(false);
    GameObject& disabled = engine.CreateGameObject("Disabled");
    NavMeshSource& off = disabled.AddComponent<NavMeshSource>();
    AddFloor(off, 40, 0, 50, 10);
    off.SetEnabled(false);
    // Sources are in their object's space.
    GameObject& moved = engine.CreateGameObject("Moved");
    moved.transform().SetPosition({0, 0, 20});
    AddFloor(moved.AddComponent<NavMeshSource>(), 0, 0, 10, 10);

    NavMeshSurface& surface = engine.CreateGameObject("Surface").AddComponent<NavMeshSurface>();
    EXPECT_EQ(surface.navMeshData(), nullptr);
    engine.Step();
    ASSERT_NE(surface.navMeshData(), nullptr);
    EXPECT_GT(surface.navMeshData()->polygonCount, 0);
    auto& nav = NavigationService::Of(engine);
    EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.5f).has_value());
    EXPECT_TRUE(nav.SamplePosition({5, 0, 25}, 0.5f).has_value());
    EXPECT_FALSE(nav.SamplePosition({25, 0, 5}, 0.5f).has_value());
    EXPECT_FALSE(nav.SamplePosition({45, 0, 5}, 0.5f).has_value());
}

TEST(NavMeshSurfaceTest, NothingToBakeLeavesNoDataAndSaysWhy) {
    Engine engine;
    std::vector<std::string> warnings;
    engine.log.echoToStderr = false;
    // Subscribed before the bake so that its warning is caught, with the stderr echo off to keep
    // the expected warning out of the test output.
    engine.log.Subscribe([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    NavMeshSurface& surface = engine.CreateGameObject("Surface").AddComponent<NavMeshSurface>();
    EXPECT_FALSE(surface.Bake());
    EXPECT_EQ(surface.navMeshData(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no geometry"), std::string::npos);

    // Only an unwalkable slope: still nothing.
    GameObject& ramp = engine.CreateGameObject("Ramp");
    // Unlike the empty level above, this one has geometry, but a slope of 60 degrees leaves no
    // walkable polygon. The bake must report failure and install no mesh.
    ramp.AddComponent<NavMeshSource>().AddBox({0, 0, 0}, {10, 0.2f, 10}, NavMeshArea::Walkable,
                                              math::Euler(60, 0, 0));
    EXPECT_FALSE(surface.Bake());
    EXPECT_EQ(surface.navMeshData(), nullptr);
    EXPECT_FALSE(NavigationService::Of(engine).hasNavMesh());
}

// The counter covers x 8 to 12 and z 3 to 7 with its top at y = 1. Floor mesh begins more than 2 m
// sideways from the probe, so a hit within 1.2 m could only be on the counter. The straight path
// along z = 5 is cut, but 3 m of floor stays free on either side.
TEST(NavMeshSurfaceTest, NotWalkableGeometryBlocksButCarriesNoMesh) {
    Engine engine;
    navtest::BakeLevel(engine, [](NavMeshSource& s) {
        AddFloor(s, 0, 0, 20, 10);
        s.AddBox({10, 0.5f, 5}, {4, 1, 4}, NavMeshArea::NotWalkable);  // a low counter
    });
    auto& nav = NavigationService::Of(engine);
    EXPECT_FALSE(nav.SamplePosition({10, 1, 5}, 1.2f).has_value());  // nothing on or beside its top
    const NavMeshPath path = nav.CalculatePath({2, 0, 5}, {18, 0, 5});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);  // walks around it
}

// Disabling only withdraws the mesh from the service, while the surface keeps its data; that is
// why the pointer taken beforehand can be compared after enabling. RemoveData drops the data
// itself, so the surface and the service both end up empty.
TEST(NavMeshSurfaceTest, DisablingTakesTheMeshAwayAndEnablingBringsItBack) {
    Engine engine;
    auto& nav = engine.AddService<NavigationService>();  // added up front, as the application does
    NavMeshSurface& surface = navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 10, 10); });
    EXPECT_EQ(&NavigationService::Of(engine), &nav);
    ASSERT_TRUE(nav.hasNavMesh());
    const NavMeshData* data = surface.navMeshData();
    surface.SetEnabled(false);
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 1).has_value());
    surface.SetEnabled(true);
    EXPECT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(surface.navMeshData(), data);  // the same mesh, not baked again
    surface.RemoveData();
    EXPECT_EQ(surface.navMeshData(), nullptr);
    EXPECT_FALSE(nav.hasNavMesh());
}

// The second surface has no source of its own and bakes the first level's floor, so the two meshes
// differ only in agent radius. With radius 1 the mesh starts at x = 1 or beyond, out of reach of a
// probe at 0.6 with 0.3 m. Deactivating its object hands the role back to the first surface, whose
// 0.4 radius leaves mesh within reach of the same probe.
TEST(NavMeshSurfaceTest, TheLastBakedSurfaceIsLive) {
    Engine engine;
    NavMeshSurface& first = navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 10, 10); });
    auto& nav = NavigationService::Of(engine);
    GameObject& other = engine.CreateGameObject("Second floor");
    NavMeshSurface& second = other.AddComponent<NavMeshSurface>();
    second.agentRadius = 1.0f;
    ASSERT_TRUE(second.Bake());
    EXPECT_EQ(nav.liveData(), second.navMeshData());
    // A bigger radius keeps farther from the edge.
    EXPECT_FALSE(nav.SamplePosition({0.6f, 0, 5}, 0.3f).has_value());
    other.SetActive(false);
    EXPECT_EQ(nav.liveData(), first.navMeshData());
    EXPECT_TRUE(nav.SamplePosition({0.6f, 0, 5}, 0.3f).has_value());
}

}  // namespace
}  // namespace nw
