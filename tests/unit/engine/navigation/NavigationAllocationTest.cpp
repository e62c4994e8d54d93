/*
 * Walks thirty agents through a plan of five by five rooms and counts heap allocations while they
 * do. The same frame routine runs first for 120 uncounted frames, so that buffers can reach their
 * working size, and then for 240 counted ones that must allocate nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"
#include "tests/unit/engine/support/AllocationCounter.h"

namespace nw {
namespace {

TEST(NavigationAllocationTest, WalkingAgentsAndQueriesAllocateNothingFrameToFrame) {
    if (!test::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted under the sanitizers";

    Engine engine;
    navtest::BakeLevel(engine, [](NavMeshSource& s) { navtest::AddFloorPlan(s); });
    auto& nav = NavigationService::Of(engine);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject& go = engine.CreateGameObject("Agent");
        const float x = 2.0f + static_cast<float>(i % 5) * 12.0f, z = 2.0f + static_cast<float>(i / 5) * 9.0f;
        go.transform().SetPosition({x, 0, z});
        NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
        agent.SetRadius(0.4f);
        agent.SetAvoidancePriority(i);
        agents.push_back(&agent);
    }
    auto retarget = [&](int frame) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& agent = *agents[i];
            // An agent still on its way keeps its path, except on frames divisible by 97, when all
            // are sent off again. As 97 is odd, the parity flips each time: in the counted range
            // agent 0 is sent to x = 57 at frame 194 and to x = 3 at frame 291, so replanning is
            // measured too.
            if (agent.hasPath() && agent.remainingDistance() > 0.5f && frame % 97 != 0) continue;
            const float far = (i + static_cast<std::size_t>(frame)) % 2 == 0 ? 57.0f : 3.0f;
            agent.SetDestination({far, 0, 60.0f - far});
        }
    };
    // Declared outside the frame routine so that the corner buffer is reused from call to call.
    NavMeshPath path;
    Vector3 sink(0);
    auto frame = [&](int i) {
        retarget(i);
        engine.Step();
        nav.CalculatePath({3, 0, 3}, {57, 0, 57}, path);
        if (auto hit = nav.SamplePosition({30, 1, 30}, 5)) sink += *hit;
        for (NavMeshAgent* agent : agents) sink += agent->path().corners.back() + agent->velocity();
    };
    for (int i = 0; i < 120; ++i) frame(i);  // paths planned, buffers grown

    long allocations;
    {
        test::AllocationCounter counter;
        for (int i = 120; i < 360; ++i) frame(i);
        // Read before the assertions, which may allocate themselves.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_TRUE(std::isfinite(sink.x));
}

}  // namespace
}  // namespace nw
