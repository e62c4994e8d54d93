#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "tests/unit/engine/support/AllocationCounter.h"

namespace nw {
namespace {

TEST(TweenAllocationTest, RunningTweensAllocateNothingFrameToFrame) {
    if (!test::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    Engine engine;
    Transform& t = engine.CreateGameObject("mover").transform();
    float sink = 0;
    for (int i = 0; i < 20; ++i) {
        // Captures too big for std::function's inline buffer, so a copied callback would show.
        Tween::Value(
            0, 1, 0.3f,
            [&sink, gain = 1.0, bias = 0.0](float v) { sink += static_cast<float>(v * gain + bias); })
            .PingPong()
            .Ease(EaseType::easeInOutBack);
        Tween::Move(t, Vector3(static_cast<float>(i), 0, 0), 0.7f)
            .PingPong()
            .OnUpdate([&sink](const Vector3& p) { sink += p.x; });
        Tween::Rotate(t, math::Euler(0, 10.f * static_cast<float>(i), 0), 0.4f).PingPong().Unscaled();
        Tween::DelayedCall(t.gameObject(), 0.5f + 0.1f * static_cast<float>(i), [&sink] { sink += 1; });
    }
    engine.RunFrames(5);  // first steps and joins done
    long allocations;
    {
        test::AllocationCounter counter;
        engine.RunFrames(200);  // the delayed calls complete in here too
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace nw
