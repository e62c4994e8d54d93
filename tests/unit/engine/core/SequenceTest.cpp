#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw {
namespace {

class Host : public Component {};

struct SequenceTest : ::testing::Test {
    Engine engine;
    Host& host = engine.CreateGameObject("host").AddComponent<Host>();
    std::vector<std::string> steps;
};

TEST_F(SequenceTest, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsGoOn) {
    host.StartSequence([](std::vector<std::string>& out) -> Sequence {
        co_await WaitSeconds(0.5);
        out.push_back("scaled");
    }(steps));
    host.StartSequence([](std::vector<std::string>& out) -> Sequence {
        co_await WaitRealtime(0.5);
        out.push_back("realtime");
    }(steps));
    engine.clock.timeScale = 0;
    engine.RunFrames(60);
    EXPECT_EQ(steps, (std::vector<std::string>{"realtime"}));
    engine.clock.timeScale = 1;
    engine.RunFrames(31);
    EXPECT_EQ(steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(SequenceTest, RunsAtOnceThenResumesFrameByFrame) {
    host.StartSequence([](std::vector<std::string>& out, Engine& e) -> Sequence {
        out.push_back("start@" + std::to_string(e.clock.frameCount));
        co_await NextFrame();
        out.push_back("next@" + std::to_string(e.clock.frameCount));
        co_await EndOfFrame();
        out.push_back("end@" + std::to_string(e.clock.frameCount));
        co_await NextFrame();
        out.push_back("after@" + std::to_string(e.clock.frameCount));
    }(steps, engine));
    EXPECT_EQ(steps, (std::vector<std::string>{"start@0"}));
    engine.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"start@0", "next@1", "end@1", "after@2"}));
}

TEST_F(SequenceTest, AwaitsAnotherSequenceAndWaitUntil) {
    bool open = false;
    auto inner = [](std::vector<std::string>& out) -> Sequence {
        out.push_back("inner begins");
        co_await WaitSeconds(0.1);
        out.push_back("inner ends");
    };
    host.StartSequence([](std::vector<std::string>& out, bool& flag, auto innerFn) -> Sequence {
        co_await innerFn(out);
        out.push_back("outer resumes");
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("opened");
    }(steps, open, inner));
    engine.RunFrames(20);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner begins", "inner ends", "outer resumes"}));
    open = true;
    engine.Step();
    EXPECT_EQ(steps.back(), "opened");
    EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppedByDeactivationAndDestructionNotByDisabling) {
    int ticks = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host.StartSequence(counter(ticks));
    host.SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4) << "disabling the component keeps its sequences";
    host.gameObject().SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops them";
    host.gameObject().SetActive(true);
    host.SetEnabled(true);
    host.StartSequence(counter(ticks));
    engine.Destroy(&host.gameObject());
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(engine.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ExceptionEndsOnlyThatSequenceAndIsLogged) {
    std::vector<std::string> errors;
    engine.log.echoToStderr = false;
    engine.log.Subscribe([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    int survivorTicks = 0;
    host.StartSequence([]() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("the lamp is gone");
    }());
    host.StartSequence([](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(survivorTicks));
    engine.RunFrames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("host (Host)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the lamp is gone"), std::string::npos);
    EXPECT_EQ(survivorTicks, 4);
}

TEST_F(SequenceTest, StopSequenceFromInsideAnotherDuringTheSamePass) {
    int victimTicks = 0;
    SequenceId victim = 0;
    host.StartSequence([](Host& h, SequenceId& id) -> Sequence {
        co_await NextFrame();
        h.StopSequence(id);
    }(host, victim));
    victim = host.StartSequence([](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }(victimTicks));
    engine.RunFrames(3);
    EXPECT_EQ(victimTicks, 0);
}

}  // namespace
}  // namespace nw
