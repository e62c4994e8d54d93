/*
 * Checks that a settled scene with queries, moves, rigidbodies and a trigger runs 300 frames
 * without a heap allocation. Prober does the queries and moves every frame, Counter counts trigger
 * calls, and 200 frames run first so that buffers can reach their size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/physics/ITriggerListener.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"
#include "tests/unit/engine/support/AllocationCounter.h"

namespace nw {
namespace {

using namespace physics_test;

class Counter : public Component, public ITriggerListener {
public:
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

// A frame's worth of physics use: queries into reused vectors, a walking character.
class Prober : public Component {
public:
    void Update() override {
        PhysicsWorld& world = PhysicsWorld::Of(engine());
        const Vector3 p = transform().position();
        if (world.Raycast(p + Vector3(0, 1.6f, 0), Vector3(0, 0, 1), 2.5f)) ++hits;
        // The result vectors are members, so their storage outlives the frame and can be filled
        // again without growing.
        world.RaycastAll(p + Vector3(0, 1, 0), Vector3(1, 0, 0), 20, rays);
        world.OverlapSphere(p, 2.5f, overlaps);
        world.BoxCastAll(Vector3(3, 0.3f, 0), Vector3(0.5f, 0.25f, 0.5f), Vector3(0, 1, 0), math::Identity(),
                         1, boxes);
        auto* body = GetComponent<CharacterBody>();
        // The drift in z brings the player to the wall after about 240 frames, so the counted
        // frames include sliding along it.
        body->Move(Vector3(0.03f * direction, 0, 0.01f));
        body->SimpleMove(Vector3(0));
        if (std::abs(p.x) > 3) direction = -direction;
        hits += static_cast<int>(rays.size() + overlaps.size() + boxes.size());
    }
    std::vector<RaycastHit> rays, boxes;
    std::vector<Ref<Collider>> overlaps;
    float direction = 1;
    int hits = 0;
};

TEST(PhysicsAllocationTest, StepsQueriesMovesAndTriggersAllocateNothingFrameToFrame) {
    if (!test::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted under the sanitizers";

    Engine engine;
    MakeFloor(engine);
    MakeBox(engine, "wall", Vector3(0, 1, 3), Vector3(10, 2, 0.2f));
    BoxCollider& volume = MakeBox(engine, "volume", Vector3(0, 1, 0), Vector3(10, 2, 10), 0, true);
    Counter& counter = volume.gameObject().AddComponent<Counter>();
    for (int i = 0; i < 6; ++i) {
        SphereCollider& ball =
            MakeSphere(engine, "ball", Vector3(-2.5f + static_cast<float>(i), 3, -1), 0.3f);
        ball.gameObject().AddComponent<Rigidbody>();
    }
    CharacterBody& player = MakeCharacter(engine, "player", Vector3(0, 0.01f, 0));
    Prober& prober = player.gameObject().AddComponent<Prober>();
    engine.RunFrames(200);  // settled: bodies asleep on the floor, buffers grown
    long allocations;
    {
        // The inner scope limits counting to these frames. The result is copied out, so the
        // expectations below run after the counter is gone.
        test::AllocationCounter allocationCounter;
        engine.RunFrames(300);
        allocations = allocationCounter.count();
    }
    EXPECT_EQ(allocations, 0);
    // These two show that the trigger calls and queries really took place, as an idle scene would
    // also allocate nothing.
    EXPECT_GT(counter.stays, 250);
    EXPECT_GT(prober.hits, 0);
}

}  // namespace
}  // namespace nw
