#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

using navtest::AddFloor;

float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// Two rooms (0..10 and 14..24 along x) joined by a corridor 2 m wide, with a door in the corridor.
class NavMeshObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::BakeLevel(engine, [](NavMeshSource& s) {
            AddFloor(s, 0, 0, 10, 10);
            AddFloor(s, 10, 4, 14, 6);
            AddFloor(s, 14, 0, 24, 10);
        });
        nav = &NavigationService::Of(engine);
        GameObject& go = engine.CreateGameObject("Door");
        go.transform().SetPosition({12, 0, 5});
        door = &go.AddComponent<NavMeshObstacle>();
        door->SetCenter({0, 1.1f, 0});
        door->SetSize({0.2f, 2.2f, 2.4f});
    }

    NavMeshPathStatus Across() { return nav->CalculatePath({5, 0, 5}, {19, 0, 5}).status; }

    Engine engine;
    NavigationService* nav = nullptr;
    NavMeshObstacle* door = nullptr;
};

TEST_F(NavMeshObstacleTest, AClosedDoorBlocksTheCorridorAndAnOpenOneDoesNot) {
    EXPECT_EQ(nav->obstacleCount(), 1u);
    EXPECT_EQ(Across(), NavMeshPathStatus::Partial);
    const NavMeshPath blocked = nav->CalculatePath({5, 0, 5}, {19, 0, 5});
    EXPECT_LT(blocked.corners.back().x, 12.0f);  // up to the door
    EXPECT_FALSE(nav->SamplePosition({12, 0, 5}, 0.3f).has_value());

    door->SetEnabled(false);  // opened
    EXPECT_EQ(Across(), NavMeshPathStatus::Complete);
    EXPECT_TRUE(nav->SamplePosition({12, 0, 5}, 0.3f).has_value());

    door->SetEnabled(true);  // closed again
    EXPECT_EQ(Across(), NavMeshPathStatus::Partial);

    door->gameObject().SetActive(false);  // deactivating the object opens the way too
    EXPECT_EQ(Across(), NavMeshPathStatus::Complete);
    door->gameObject().SetActive(true);
    EXPECT_EQ(Across(), NavMeshPathStatus::Partial);

    engine.Destroy(&door->gameObject());
    engine.Step();
    EXPECT_EQ(nav->obstacleCount(), 0u);
    EXPECT_EQ(Across(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshObstacleTest, MovingTheObstacleCarvesItAnew) {
    ASSERT_EQ(Across(), NavMeshPathStatus::Partial);
    door->transform().SetPosition({5, 0, 9});  // into a corner of the first room
    engine.Step();
    EXPECT_EQ(Across(), NavMeshPathStatus::Complete);
    EXPECT_FALSE(nav->SamplePosition({5, 0, 9}, 0.3f).has_value());

    // Small moves within the threshold keep the old carving.
    door->transform().SetPosition({5.05f, 0, 9});
    engine.Step();
    EXPECT_FALSE(nav->SamplePosition({5, 0, 9}, 0.3f).has_value());

    door->transform().SetPosition({12, 0, 5});
    engine.Step();
    EXPECT_EQ(Across(), NavMeshPathStatus::Partial);

    door->SetCenter({0, 4, 0});  // lifted above head height: nothing carved
    EXPECT_EQ(Across(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshObstacleTest, AnAgentWaitsAtAClosedDoorAndGoesThroughOnceItOpens) {
    GameObject& go = engine.CreateGameObject("Agent");
    go.transform().SetPosition({5, 0, 5});
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.4f);
    ASSERT_TRUE(agent.SetDestination({19, 0, 5}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    EXPECT_LT(agent.path().corners.back().x, 12.0f);
    engine.RunFrames(60 * 4);
    EXPECT_LT(agent.transform().position().x, 11.5f);
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);

    door->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    engine.RunFrames(60 * 4);
    EXPECT_LT(Horizontal(agent.transform().position(), {19, 0, 5}), 0.05f);

    // Closing the door behind it: the way back is blocked.
    door->SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
}

// A wall-like obstacle 12 m long in a 20 m room, along x when unturned and along z when turned 90
// degrees: it blocks the straight line that crosses it and leaves the other straight.
TEST(NavMeshObstacleTurnTest, TheBoxTurnsWithItsObject) {
    for (const float yaw : {0.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        Engine engine;
        navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 20, 20); });
        GameObject& go = engine.CreateGameObject("Wall");
        go.transform().SetPositionAndRotation({10, 0, 10}, math::Euler(0, yaw, 0));
        NavMeshObstacle& wall = go.AddComponent<NavMeshObstacle>();
        wall.SetCenter({0, 1, 0});
        wall.SetSize({12, 2, 0.2f});
        auto& nav = NavigationService::Of(engine);
        const std::size_t southNorth = nav.CalculatePath({7, 0, 2}, {7, 0, 18}).corners.size();
        const std::size_t westEast = nav.CalculatePath({2, 0, 7}, {18, 0, 7}).corners.size();
        EXPECT_EQ(southNorth > 2, yaw == 0.0f);
        EXPECT_EQ(westEast > 2, yaw == 90.0f);
    }
}

// Closing all 40 doors of the floor plan in one frame: every doorway is carved (the tile cache rebuilds
// at most 64 tiles per batch of changes and silently drops the rest).
TEST(NavMeshObstacleManyTest, ManyDoorsClosedAtOnceAllCarve) {
    Engine engine;
    GameObject& level = engine.CreateGameObject("Level");
    navtest::AddFloorPlan(level.AddComponent<NavMeshSource>());
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.tileSize = 16;  // small tiles: the doors touch more than a hundred
    ASSERT_TRUE(surface.Bake());
    std::vector<Vector3> doorways;
    for (int line = 1; line < 5; ++line)
        for (int cell = 0; cell < 5; ++cell) {
            const float at = 12.0f * static_cast<float>(line);
            const float door =
                12.0f * static_cast<float>(cell) + 12.0f * (((line + cell) % 2 == 0) ? 0.25f : 0.75f);
            doorways.push_back({door, 0, at});  // in a wall along x
            doorways.push_back({at, 0, door});  // in a wall along z
        }
    auto& nav = NavigationService::Of(engine);
    for (const Vector3& d : doorways) ASSERT_TRUE(nav.SamplePosition(d, 0.2f).has_value());
    ASSERT_EQ(nav.CalculatePath({2, 0, 2}, {58, 0, 58}).status, NavMeshPathStatus::Complete);

    for (std::size_t i = 0; i < doorways.size(); ++i) {
        GameObject& go = engine.CreateGameObject("Door");
        go.transform().SetPosition(doorways[i]);
        NavMeshObstacle& door = go.AddComponent<NavMeshObstacle>();
        door.SetCenter({0, 1.1f, 0});
        door.SetSize(i % 2 == 0 ? Vector3(1.8f, 2.2f, 0.4f) : Vector3(0.4f, 2.2f, 1.8f));
    }
    engine.Step();
    for (const Vector3& d : doorways)
        EXPECT_FALSE(nav.SamplePosition(d, 0.2f).has_value()) << d.x << ", " << d.z;
    EXPECT_EQ(nav.CalculatePath({2, 0, 2}, {58, 0, 58}).status, NavMeshPathStatus::Partial);
}

TEST(NavMeshObstacleLiveMeshTest, ObstaclesFollowTheLiveMesh) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("Crate");
    go.transform().SetPosition({5, 0, 5});
    NavMeshObstacle& crate = go.AddComponent<NavMeshObstacle>();  // before any mesh exists
    crate.SetSize({2, 2, 2});
    NavMeshSurface& surface = navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 10, 10); });
    auto& nav = NavigationService::Of(engine);
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 0.5f).has_value());
    ASSERT_TRUE(surface.Bake());  // baked again: still carved
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 0.5f).has_value());
    surface.SetEnabled(false);
    crate.SetEnabled(false);
    surface.SetEnabled(true);  // the mesh comes back without the crate
    EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.5f).has_value());
    crate.SetEnabled(true);
    EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 0.5f).has_value());
}

}  // namespace
}  // namespace nw
