#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

// Counts calls into the C allocator while asked to; operator new, the containers and Detour all end up
// there. Weak, so that another counting hook in this executable wins and the test then skips itself.
// The sanitizers bring their own allocator, so nothing is counted under them.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
}
namespace {
bool countCalls = false;
long mallocCalls = 0;
}  // namespace
extern "C" {
__attribute__((weak)) void* malloc(std::size_t size) noexcept {
    if (countCalls) ++mallocCalls;
    return __libc_malloc(size);
}
__attribute__((weak)) void* calloc(std::size_t count, std::size_t size) noexcept {
    if (countCalls) ++mallocCalls;
    return __libc_calloc(count, size);
}
__attribute__((weak)) void* realloc(void* p, std::size_t size) noexcept {
    if (countCalls) ++mallocCalls;
    return __libc_realloc(p, size);
}
}
#endif

namespace nw {
namespace {

TEST(NavigationAllocationTest, WalkingAgentsAndQueriesAllocateNothingFrameToFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are not counted under the sanitizers";
#else
    countCalls = true;
    mallocCalls = 0;
    void* probe = std::malloc(16);
    countCalls = false;
    std::free(probe);
    if (mallocCalls == 0) GTEST_SKIP() << "another allocation hook is in place";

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
            if (agent.hasPath() && agent.remainingDistance() > 0.5f && frame % 97 != 0) continue;
            const float far = (i + static_cast<std::size_t>(frame)) % 2 == 0 ? 57.0f : 3.0f;
            agent.SetDestination({far, 0, 60.0f - far});
        }
    };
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

    countCalls = true;
    mallocCalls = 0;
    for (int i = 120; i < 360; ++i) frame(i);
    countCalls = false;
    EXPECT_EQ(mallocCalls, 0);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_TRUE(std::isfinite(sink.x));
#endif
}

}  // namespace
}  // namespace nw
