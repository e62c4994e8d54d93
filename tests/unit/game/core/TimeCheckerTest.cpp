/*
 * Checks interval timers by moving the engine's clock and asking whether the interval is over, how
 * much is left and whether it fires. Most tests set the clock directly, so times are exact and no
 * frame has to run; the time scale test runs real frames to make scaled and unscaled time drift
 * apart. A fill counter that completes at a required amount is covered at the end.
 */
#include "game/core/TimeChecker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/FillChecker.h"
#include "game/core/UnscaleTimeChecker.h"

namespace nw::game {
namespace {

// Exposes the start of the interval, to put it where the clock cannot.
struct ProbeChecker : TimeChecker {
    using TimeChecker::lastTime;
    using TimeChecker::TimeChecker;
};

struct TimeCheckerTest : ::testing::Test {
    Engine engine;
    // Sets the scaled clock without running a frame, and may also move it backwards between cases.
    void At(double seconds) { engine.clock.time = seconds; }
};

TEST_F(TimeCheckerTest, ConstructorsDecideWhenTheFirstIntervalEnds) {
    // The checker is built by a function, not stored ready-made, because its constructor may read
    // the clock and so must run after createdAt has been set.
    struct Case {
        const char* name;
        double createdAt;
        std::function<TimeChecker()> make;
        std::vector<std::pair<double, bool>> endedAt;
    };
    // Made at 0.5 with duration 2 and no waiting, the interval ends at 2, not 2.5, since it counts
    // from time 0. Made at 10 with waiting, it ends at 12.
    const std::vector<Case> cases = {
        {"no arguments: over at once", 10, [] { return TimeChecker(); }, {{10, true}}},
        {"duration: counted from the start", 0.5, [] { return TimeChecker(2); }, {{1.9, false}, {2, true}}},
        {"not waiting: as duration only", 10, [] { return TimeChecker(2, false); }, {{10, true}}},
        {"waiting: full duration from creation",
         10,
         [] { return TimeChecker(2, true); },
         {{10, false}, {11.9, false}, {12, true}}},
    };
    for (const Case& c : cases) {
        At(c.createdAt);
        const TimeChecker checker = c.make();
        for (const auto& [time, ended] : c.endedAt) {
            At(time);
            EXPECT_EQ(checker.IsDurationEnd(), ended) << c.name << " at " << time;
        }
    }
}

TEST_F(TimeCheckerTest, FiresAtMostOncePerInterval) {
    // Two checkers are needed because firing restarts the interval: with a shared one the first
    // call would use it up and the second would report false.
    TimeChecker updating(1);
    TimeChecker trying(1);
    const std::vector<std::pair<double, bool>> steps = {{0.5, false}, {1, true}, {1, false},
                                                        {1.5, false}, {2, true}, {2, false}};
    for (const auto& [time, fires] : steps) {
        At(time);
        EXPECT_EQ(updating.IsUpdatingTime(), fires) << "IsUpdatingTime at " << time;
        // Preset to the opposite of the expected answer, so the call has to write the flag both
        // when it fires and when it does not.
        bool isDurationEnd = !fires;
        trying.TryUpdateOnDurationEnd(isDurationEnd);
        EXPECT_EQ(isDurationEnd, fires) << "TryUpdateOnDurationEnd at " << time;
    }

    // Just 0.5 has passed since the restart at 2, so only the call below can end the interval.
    // Firing then restarts it at the current time, and the next call is false.
    At(2.5);
    updating.SetLastTimeInfinity();
    EXPECT_TRUE(updating.IsDurationEnd());
    EXPECT_TRUE(updating.IsUpdatingTime());
    EXPECT_FALSE(updating.IsUpdatingTime());
}

TEST_F(TimeCheckerTest, ZeroIntervalRestartedNowIsOverNow) {
    // 0.1 is stored as a float slightly above the clock's double; the restart must not land in the future.
    At(0.1);
    TimeChecker checker(0);
    checker.UpdateTime();
    EXPECT_TRUE(checker.IsDurationEnd());
    EXPECT_TRUE(checker.IsUpdatingTime());
    EXPECT_TRUE(checker.IsUpdatingTime());
}

TEST_F(TimeCheckerTest, RemainingTimeIsClampedToTheInterval) {
    At(10);
    ProbeChecker checker(4, true);
    const std::vector<std::pair<double, float>> remaining = {
        {10, 4}, {11, 3}, {13.5f, 0.5f}, {14, 0}, {20, 0}};
    for (const auto& [time, left] : remaining) {
        At(time);
        EXPECT_FLOAT_EQ(checker.GetRemainingTIme(), left) << "at " << time;
    }
    // The clock stands at 20, so plain arithmetic would give 100 + 4 - 20 = 84 left. The result is
    // capped at the duration, 4.
    checker.lastTime = 100;  // an interval that starts later still never reports more than its length
    EXPECT_FLOAT_EQ(checker.GetRemainingTIme(), 4);
    EXPECT_FLOAT_EQ(TimeChecker().GetRemainingTIme(), 0);
    // A negative duration leaves nothing to wait for and must not show up as negative time.
    EXPECT_FLOAT_EQ(TimeChecker(-3, true).GetRemainingTIme(), 0);
}

TEST_F(TimeCheckerTest, ZeroTimeScaleStopsScaledButNotUnscaledTimers) {
    TimeChecker scaled(1, true);
    UnscaleTimeChecker unscaled(1);
    unscaled.UpdateTime();
    Time::SetTimeScale(0);
    // Four frames of 0.25 add up to exactly 1 in floating point, so the unscaled interval ends on
    // the last one while scaled time stands still.
    for (int i = 0; i < 4; ++i) engine.RunFrame(0.25);
    EXPECT_FALSE(scaled.IsDurationEnd());
    EXPECT_TRUE(unscaled.IsDurationEnd());
    Time::SetTimeScale(1);
    for (int i = 0; i < 4; ++i) engine.RunFrame(0.25);
    EXPECT_TRUE(scaled.IsDurationEnd());
}

TEST_F(TimeCheckerTest, UnscaledCheckerConstructorsAndFiring) {
    engine.clock.unscaledTime = 1;
    EXPECT_TRUE(UnscaleTimeChecker().IsDurationEnd());
    // Without a restart the interval counts from 0: at 1 it is still running, at 2 it fires and
    // restarts, and the next firing is due at 4.
    UnscaleTimeChecker checker(2);
    EXPECT_FALSE(checker.IsDurationEnd());
    EXPECT_FALSE(checker.IsUpdatingTime());
    engine.clock.unscaledTime = 2;
    EXPECT_TRUE(checker.IsUpdatingTime());
    EXPECT_FALSE(checker.IsUpdatingTime());
    engine.clock.unscaledTime = 4;
    EXPECT_TRUE(checker.IsUpdatingTime());
}

TEST(FillCheckerTest, CompleteOnceTheRequiredAmountIsReached) {
    FillChecker fill;
    fill.fillRequired = 1;
    fill.AddFill(0.5f);
    EXPECT_FALSE(fill.IsFillComplete());
    // 0.5 + 0.5 is exactly 1, so reaching the required amount is enough and it need not be
    // exceeded.
    fill.AddFill(0.5f);
    EXPECT_TRUE(fill.IsFillComplete());
    fill.ResetFill();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
    EXPECT_FALSE(fill.IsFillComplete());
}

}  // namespace
}  // namespace nw::game
