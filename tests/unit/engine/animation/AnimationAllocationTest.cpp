// Animators and directors step without allocating, events and signals included.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/SignalReceiver.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/unit/engine/animation/AnimationTestKit.h"
#include "tests/unit/engine/support/AllocationCounter.h"

namespace nw::animtest {
namespace {

// Counts heap allocations over 200 engine steps in which ten objects each run a looping animator
// and a looping timeline. The content files are written and the objects built first, a few steps
// then run uncounted, and only after that does the counter exist. Calls and signals from both
// files end in the probe's Count, the signals by way of a SignalReceiver, so the probe's total
// shows that events really ran while nothing was allocated.
class AnimationAllocationTest : public AnimationFixture {};

TEST_F(AnimationAllocationTest, SteppingAllocatesNothingFrameToFrame) {
    // Where allocations cannot be counted, a result of zero would prove nothing.
    if (!test::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    Write("animators/pulse.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "Go", "kind": "Trigger"}, {"name": "Speed", "kind": "Float"}],
        "clips": [{"name": "Pulse", "length": 0.2, "loop": true,
            "curves": [{"path": "Part", "property": "LocalScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [2, 2, 2]}]},
                       {"path": "Part", "property": "Active", "keys": [{"time": 0, "active": true}, {"time": 0.1, "active": false}]}],
            "events": [{"time": 0.05, "call": "Probe.Count"}, {"time": 0.15, "signal": "Tick"}]}],
        "states": [{"name": "A", "clip": "Pulse", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
                   {"name": "B", "clip": "Pulse", "speedParameter": "Speed", "transitions": [{"to": "A", "exitTime": 2}]}]})");
    Write("timelines/pulse.json", R"({"type": "Timeline", "duration": 0.5, "outputs": ["Thing"],
        "animation": [{"output": 0, "clip": {"length": 0.5, "curves": [{"property": "LocalPosition",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]}}],
        "activation": [{"output": 0, "start": 0.1, "end": 0.4}],
        "signals": [{"time": 0.2, "call": "Probe.Count"}, {"time": 0.3, "signal": "Tick"}]})");
    const auto count = content::OperationRef::Parse("Probe.Count", Types());
    std::vector<Probe*> probes;
    for (int i = 0; i < 10; ++i) {
        GameObject& go = engine.CreateGameObject("Pulser");
        engine.CreateGameObject("Part", &go.transform());
        probes.push_back(&go.AddComponent<Probe>());
        go.AddComponent<SignalReceiver>().reactions = {{"Tick", {count}}};
        auto& animator = go.AddComponent<Animator>();
        animator.controller = "animators/pulse.json";
        animator.SetFloat("Speed", 1.5f);

        // Switching an object with components on and off costs the engine's own bookkeeping; these
        // carry none, so what is counted is the animation's.
        GameObject& thing = engine.CreateGameObject("Thing");
        auto& director = go.AddComponent<PlayableDirector>();
        director.timeline = "timelines/pulse.json";
        director.wrapMode = DirectorWrapMode::Loop;
        // Index 0 is the first entry of the timeline's outputs; its animation and its activation
        // both name that output, so one binding serves both.
        director.SetBinding(0, &thing);
        director.Play();
    }
    // Whatever the first steps set up once stays out of the count.
    engine.RunFrames(5);
    // Declared outside the block so that the counter is gone before the expectations run, which
    // may allocate themselves.
    long allocations;
    {
        test::AllocationCounter counter;
        for (int frame = 0; frame < 200; ++frame) {
            // B lasts two laps of a 0.2 s clip at speed 1.5, about 0.27 s or 16 steps, so every
            // object is back in A when the next trigger comes 50 steps later.
            if (frame % 50 == 0)
                for (Probe* p : probes) p->GetComponent<Animator>()->SetTrigger("Go");
            engine.Step();
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(probes.front()->count, 20);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace nw::animtest
