/*
 * Walks navigation agents over flat floors and checks what they do frame by frame: arriving,
 * braking, turning, stopping, being teleported and giving way to one another. An agent is spawned
 * at a point, given a destination, and then the engine is stepped while its transform, velocity
 * and remaining distance are read back. The fixture supplies a 30 x 30 m floor; tests that need a
 * late bake, a narrow corridor or no mesh make their own engine. Expected numbers follow from 60
 * frames to the second, 3.5 m/s and 8 m/s², so changing an agent default can shift several limits
 * here at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

using navtest::AddFloor;

// Leaves y out, so a small gap between the baked surface and the floor does not count as distance.
float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// The position is set before the component is added, so the agent starts out at `at` instead of
// being teleported there later. It works without a mesh too; the agent is then simply not on one.
// The avoidance tests rely on the 0.4 m radius.
NavMeshAgent& SpawnAgent(Engine& engine, const Vector3& at, const char* name = "Agent") {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(at);
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.4f);
    return agent;
}

// Steps until `done` holds or `frames` have passed; the number of frames stepped.
template <class Done>
int StepUntil(Engine& engine, int frames, Done done) {
    // `done` runs before each step, so a condition that already holds returns 0 with nothing
    // stepped. It is not asked again after the last step: a result equal to `frames` does not
    // prove failure, and callers check the end state themselves.
    for (int i = 0; i < frames; ++i) {
        if (done()) return i;
        engine.Step();
    }
    return frames;
}

// GoogleTest makes a new fixture object for each test, so no agent, path or mesh carries over from
// one TEST_F to the next.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 30, 30); });
    }
    Engine engine;
};

TEST_F(NavMeshAgentTest, ArrivesAndStopsWithinTheStoppingDistance) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    agent.SetStoppingDistance(1.0f);
    const Vector3 target(25, 0, 20);
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    // Nothing stands on the floor to bend around, so the path is one straight leg: its start and
    // its end.
    ASSERT_EQ(agent.path().corners.size(), 2u);
    EXPECT_LT(Horizontal(agent.path().corners.back(), target), 0.05f);
    const float start = agent.remainingDistance();
    // 22 m along x and 17 m along z make about 27.8 m.
    EXPECT_NEAR(start, Horizontal({3, 0, 3}, target), 0.1f);

    float previous = start, fastest = 0;
    int frames = 0;
    for (; frames < 60 * 20; ++frames) {
        engine.Step();
        const float remaining = agent.remainingDistance();
        // The distance may never grow by more than a millimetre, which would mean a detour or an
        // overshoot.
        ASSERT_LE(remaining, previous + 1e-3f) << "frame " << frames;
        previous = remaining;
        fastest = std::max(fastest, glm::length(agent.velocity()));
        // Both conditions are needed: the agent is also slow while it sets off, and near the
        // target it is still braking. The 0.3 m of slack only ends the loop; the checks below are
        // stricter.
        if (remaining <= agent.stoppingDistance() + 0.3f && glm::length(agent.velocity()) < 1e-3f) break;
    }
    EXPECT_LT(frames, 60 * 10);  // 25 m at 3.5 m/s
    EXPECT_LE(fastest, agent.speed() + 1e-3f);
    // With the upper bound above, this shows that full speed was really reached and not merely
    // never exceeded.
    EXPECT_NEAR(fastest, agent.speed(), 0.05f);
    // Braked to stop at the stopping distance, not short of it and not beyond the target.
    const Vector3 at = agent.transform().position();
    EXPECT_NEAR(Horizontal(at, target), 1.0f, 0.1f);
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 0.1f);
    EXPECT_EQ(at, agent.nextPosition());
    // It stays there.
    engine.RunFrames(30);
    EXPECT_LT(Horizontal(agent.transform().position(), at), 1e-3f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsWayAtItsAngularSpeed) {
    NavMeshAgent& agent = SpawnAgent(engine, {5, 0, 5});
    agent.SetAngularSpeed(90);
    ASSERT_TRUE(agent.SetDestination({25, 0, 5}));  // along +x; it faces +z
    engine.RunFrames(30);                           // half a second: at most 45 degrees
    const Vector3 forward = agent.transform().forward();
    // atan2(x, z) measures from +z towards +x: 0 degrees as spawned, 90 degrees when facing the
    // target.
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(yaw, 45.0f, 3.0f);
    // Another second allows 90 degrees more where only about 45 are left, so the turn has to end
    // on +x and not swing past it.
    engine.RunFrames(60);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, StopAndResumeKeepThePath) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({27, 0, 3}));
    engine.RunFrames(60);
    agent.SetIsStopped(true);
    engine.RunFrames(60);  // 3.5 m/s at 8 m/s² brakes in under half a second
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    const Vector3 stoppedAt = agent.transform().position();
    engine.RunFrames(30);
    EXPECT_LT(Horizontal(agent.transform().position(), stoppedAt), 1e-4f);
    EXPECT_TRUE(agent.hasPath());
    // Of the 24 m, the first second uses at most 3.5 m and braking about 0.8 m, so well over 15 m
    // must be left. An agent that had lost its path would report 0.
    EXPECT_GT(agent.remainingDistance(), 15.0f);

    agent.SetIsStopped(false);
    StepUntil(engine, 60 * 10, [&] { return agent.remainingDistance() < 0.05f; });
    EXPECT_LT(Horizontal(agent.transform().position(), {27, 0, 3}), 0.05f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({27, 0, 27}));
    engine.RunFrames(20);
    const Vector3 before = agent.transform().position();
    const float remaining = agent.remainingDistance();
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    Time::SetTimeScale(1);
    engine.RunFrames(10);
    // After 20 frames the agent moved at about 2.7 m/s, which with further acceleration gives some
    // 0.5 m in 10 frames. From a standstill it would cover only about 0.12 m, so the limit also
    // shows that the freeze kept its velocity.
    EXPECT_GT(Horizontal(agent.transform().position(), before), 0.3f);
}

TEST_F(NavMeshAgentTest, HalfTimeScaleHalvesTheDistanceWalked) {
    NavMeshAgent& fast = SpawnAgent(engine, {3, 0, 3}, "Fast");
    ASSERT_TRUE(fast.SetDestination({27, 0, 3}));
    engine.RunFrames(120);
    const float full = Horizontal(fast.transform().position(), {3, 0, 3});

    // SetTimeScale names no engine, so the full-speed run is finished before the scale changes.
    // 120 frames at scale 1 and 240 at 0.5 are both 2 s of game time, at most 7 m of the 24 m, so
    // neither agent arrives and hides a difference.
    Engine other;
    navtest::BakeLevel(other, [](NavMeshSource& s) { AddFloor(s, 0, 0, 30, 30); });
    NavMeshAgent& slow = SpawnAgent(other, {3, 0, 3}, "Slow");
    ASSERT_TRUE(slow.SetDestination({27, 0, 3}));
    Time::SetTimeScale(0.5f);
    other.RunFrames(240);
    EXPECT_NEAR(Horizontal(slow.transform().position(), {3, 0, 3}), full, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndClearsThePath) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({27, 0, 27}));
    engine.RunFrames(10);

    // The point lies 1 m above the floor; the agent must land on the mesh below it, not hang in
    // the air.
    EXPECT_TRUE(agent.Warp({20, 1, 6}));
    EXPECT_LT(Horizontal(agent.transform().position(), {20, 0, 6}), 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.3f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_EQ(glm::length(agent.velocity()), 0);
    engine.RunFrames(10);
    EXPECT_LT(Horizontal(agent.transform().position(), {20, 0, 6}), 1e-3f);

    const Vector3 before = agent.transform().position();
    // A point with no mesh near it is refused and the agent stays where it was, still able to take
    // a destination.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_EQ(agent.transform().position(), before);

    ASSERT_TRUE(agent.SetDestination({20, 0, 20}));
    StepUntil(engine, 60 * 10, [&] { return agent.remainingDistance() < 0.05f; });
    EXPECT_LT(Horizontal(agent.transform().position(), {20, 0, 20}), 0.05f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformTeleportsAndKeepsTheDestination) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    agent.transform().SetPosition({6, 0, 20});  // its owner places it before it ever moved
    ASSERT_TRUE(agent.SetDestination({27, 0, 3}));
    // No frame has run yet, so SetDestination itself must notice the moved transform and plan from
    // there, not from the spawn point.
    EXPECT_LT(Horizontal(agent.path().corners.front(), {6, 0, 20}), 1e-3f);
    engine.Step();
    EXPECT_LT(Horizontal(agent.transform().position(), {6, 0, 20}), 0.1f);

    NavMeshAgent& idle = SpawnAgent(engine, {3, 0, 3}, "Idle");
    idle.transform().SetPosition({9, 0, 9});
    // Without a destination the step must still take over the new position and not write the old
    // simulated one back.
    engine.Step();
    EXPECT_LT(Horizontal(idle.transform().position(), {9, 0, 9}), 1e-3f);

    engine.RunFrames(10);
    agent.transform().SetPosition({20, 0, 20});
    engine.Step();
    EXPECT_LT(Horizontal(agent.transform().position(), {20, 0, 20}), 0.2f);
    EXPECT_TRUE(agent.hasPath());
    // The path is planned again from the new place; the slack covers the one step already walked,
    // about 0.06 m.
    EXPECT_LT(Horizontal(agent.path().corners.front(), {20, 0, 20}), 0.2f);
    StepUntil(engine, 60 * 10, [&] { return agent.remainingDistance() < 0.05f; });
    EXPECT_LT(Horizontal(agent.transform().position(), {27, 0, 3}), 0.05f);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionOnlyTheSimulationMoves) {
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    agent.SetUpdatePosition(false);
    agent.SetUpdateRotation(false);
    ASSERT_TRUE(agent.SetDestination({27, 0, 3}));
    const Quaternion facing = agent.transform().rotation();
    engine.RunFrames(60);
    EXPECT_EQ(agent.transform().position(), Vector3(3, 0, 3));
    EXPECT_EQ(agent.transform().rotation(), facing);
    // One second from rest covers about 2.7 m, so the simulated agent is near x = 5.7 while the
    // transform has not moved at all.
    EXPECT_GT(agent.nextPosition().x, 5.0f);
}

TEST_F(NavMeshAgentTest, OffTheMeshAnAgentCannotSetADestination) {
    std::vector<std::string> warnings;
    engine.log.echoToStderr = false;
    engine.log.Subscribe([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    NavMeshAgent& lost = SpawnAgent(engine, {100, 0, 100});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({5, 0, 5}));
    EXPECT_FALSE(lost.hasPath());
    // Complete is also the status without a path, so it has to be read together with hasPath.
    EXPECT_EQ(lost.pathStatus(), NavMeshPathStatus::Complete);

    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));  // nowhere near the mesh
    ASSERT_TRUE(agent.SetDestination({10, 0, 3}));
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));  // the old path stays
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(Horizontal(agent.destination(), {10, 0, 3}), 0.05f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_FALSE(warnings.empty());
    agent.SetEnabled(true);  // placed again where it stands
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
}

TEST(NavMeshAgentPlacementTest, AnAgentEnabledBeforeTheBakeIsPlacedOnceTheMeshExists) {
    Engine engine;
    NavMeshAgent& agent = SpawnAgent(engine, {3, 0, 3});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, 8}));
    GameObject& level = engine.CreateGameObject("Level");
    AddFloor(level.AddComponent<NavMeshSource>(), 0, 0, 10, 10);
    level.AddComponent<NavMeshSurface>();
    engine.Step();  // the surface bakes on its first frame
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({8, 0, 8}));
}

TEST(NavMeshAgentSettingsTest, ValuesAreKeptInRange) {
    Engine engine;
    NavMeshAgent& agent = engine.CreateGameObject("Agent").AddComponent<NavMeshAgent>();
    agent.SetAvoidancePriority(150);
    EXPECT_EQ(agent.avoidancePriority(), 99);
    agent.SetAvoidancePriority(-5);
    EXPECT_EQ(agent.avoidancePriority(), 0);
    agent.SetSpeed(-2);
    EXPECT_EQ(agent.speed(), 0);
    // NaN fails every comparison, so a plain clamp could let it through; here it must end as 0.
    agent.SetStoppingDistance(std::nanf(""));
    EXPECT_EQ(agent.stoppingDistance(), 0);
}

// Two agents meet head on in a corridor 3.2 m wide. The more important one (lower number) keeps to the
// middle; the other steps aside. With equal priorities both give way.
TEST(NavMeshAgentAvoidanceTest, TheLessImportantAgentGivesWay) {
    // One meeting: the two priorities, and whether each agent should hold the middle line.
    struct Case {
        int priorityA, priorityB;
        bool aStraight, bStraight;
    };
    const Case cases[] = {{10, 60, true, false}, {60, 10, false, true}, {30, 30, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.priorityA) + " vs " + std::to_string(c.priorityB));
        Engine engine;
        navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 20, 3.2f); });
        NavMeshAgent& a = SpawnAgent(engine, {2, 0, 1.6f}, "A");
        NavMeshAgent& b = SpawnAgent(engine, {18, 0, 1.6f}, "B");
        a.SetAvoidancePriority(c.priorityA);
        b.SetAvoidancePriority(c.priorityB);
        ASSERT_TRUE(a.SetDestination({18, 0, 1.6f}));
        ASSERT_TRUE(b.SetDestination({2, 0, 1.6f}));
        float swayA = 0, swayB = 0, closest = 100;
        int frames = 0;
        for (; frames < 60 * 15; ++frames) {
            engine.Step();
            const Vector3 pa = a.transform().position(), pb = b.transform().position();
            swayA = std::max(swayA, std::abs(pa.z - 1.6f));
            swayB = std::max(swayB, std::abs(pb.z - 1.6f));
            // Two radii make 0.8 m; the limit of 0.6 m below allows a slight overlap in passing.
            closest = std::min(closest, Horizontal(pa, pb));
            if (a.remainingDistance() < 0.05f && b.remainingDistance() < 0.05f) break;
        }
        EXPECT_LT(frames, 60 * 10) << "both arrive";
        EXPECT_GT(closest, 0.6f) << "they pass without walking through each other";
        EXPECT_EQ(swayA < 0.1f, c.aStraight) << "A swayed " << swayA;
        EXPECT_EQ(swayB < 0.1f, c.bStraight) << "B swayed " << swayB;
        if (!c.aStraight && !c.bStraight) {
            EXPECT_GT(std::min(swayA, swayB), 0.15f);
        }
    }
}

// A standing agent in the way of a more important one is pushed aside; one in the way of a less
// important one is walked around.
TEST(NavMeshAgentAvoidanceTest, ContactPushesOnlyTheLessImportant) {
    for (const bool standingIsImportant : {false, true}) {
        SCOPED_TRACE(standingIsImportant ? "standing agent important" : "walking agent important");
        Engine engine;
        navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 20, 6); });
        NavMeshAgent& standing = SpawnAgent(engine, {10, 0, 3}, "Standing");
        NavMeshAgent& walker = SpawnAgent(engine, {2, 0, 3}, "Walker");
        standing.SetAvoidancePriority(standingIsImportant ? 0 : 99);
        walker.SetAvoidancePriority(standingIsImportant ? 99 : 0);
        ASSERT_TRUE(walker.SetDestination({18, 0, 3}));
        engine.Step();
        // Taken after one step, while the walker is still far off, so settling onto the mesh does
        // not count as a push.
        const Vector3 start = standing.transform().position();
        float moved = 0;
        // The condition also samples the standing agent before each step, so the largest shift
        // counts even if it later drifts back.
        StepUntil(engine, 60 * 10, [&] {
            moved = std::max(moved, Horizontal(standing.transform().position(), start));
            return walker.remainingDistance() < 0.05f;
        });
        EXPECT_LT(Horizontal(walker.transform().position(), {18, 0, 3}), 0.05f);
        if (standingIsImportant) {
            EXPECT_LT(moved, 1e-3f);
        } else {
            EXPECT_GT(moved, 0.1f);
        }
    }
}

}  // namespace
}  // namespace nw
