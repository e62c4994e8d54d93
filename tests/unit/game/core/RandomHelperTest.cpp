/*
 * Exercises the random helpers by drawing many times and checking the bounds, coverage and hit
 * rate of the results. The shuffle tests go further and look at seeding: they compare the engine's
 * shared random source before and after, then compare whole runs of separate engines. Sample sizes
 * are large enough that a correct helper practically never fails by chance.
 */
#include "game/core/RandomHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

struct RandomHelperTest : ::testing::Test {
    Engine engine;
};

TEST_F(RandomHelperTest, IntegerRangesReachEveryValueButTheMaximum) {
    // One half-open range: the minimum can be drawn, the maximum cannot. The draw is wrapped in a
    // function so that the one-argument overload, which starts at 0, shares the table.
    struct Case {
        int minimum, maximum;
        std::function<int()> draw;
    };
    const std::vector<Case> cases = {
        {0, 3, [] { return RandomHelper::Range(0, 3); }},
        {-2, 2, [] { return RandomHelper::Range(-2, 2); }},
        {5, 6, [] { return RandomHelper::Range(5, 6); }},
        {0, 4, [] { return RandomHelper::Range(4); }},
    };
    for (const Case& c : cases) {
        // The ordered set gives the extremes at its two ends. Together with the size they prove
        // there are no gaps: -2..2 must yield -2, -1, 0 and 1, which is 4 values. With 2000 draws
        // over at most 4 values, missing one is out of the question.
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(c.draw());
        EXPECT_EQ(*seen.begin(), c.minimum) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(*seen.rbegin(), c.maximum - 1) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maximum - c.minimum));
    }
    // An empty range has no value below its maximum, so the minimum itself comes back.
    EXPECT_EQ(RandomHelper::Range(3, 3), 3);
    EXPECT_EQ(RandomHelper::Range(0), 0);
}

TEST_F(RandomHelperTest, RealRangeStaysInsideBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float value = RandomHelper::Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
    }
}

TEST_F(RandomHelperTest, RateUpComparesADrawFromZeroToHundred) {
    int defaultHits = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // A rate of 0 must miss even when the draw is 0, and 100.5 lies beyond the largest draw,
        // so it must hit whatever happens at exactly 100.
        ASSERT_FALSE(RandomHelper::IsRateUp(0));
        ASSERT_TRUE(RandomHelper::IsRateUp(100.5f));
        if (RandomHelper::IsRateUp()) ++defaultHits;
    }
    // The default rate is 45 percent. Over 20000 draws the standard deviation is about 0.0035, so
    // a tolerance of 0.02 is more than five of them wide.
    EXPECT_NEAR(static_cast<double>(defaultHits) / draws, 0.45, 0.02);
}

TEST_F(RandomHelperTest, RandomElementComesFromTheListAndEmptyGivesADefault) {
    const std::vector<std::string> list = {"north", "east", "south"};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomHelper::GetRandomElement(list));
    EXPECT_EQ(seen, std::set<std::string>(list.begin(), list.end()));
    EXPECT_EQ(RandomHelper::GetRandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomHelper::GetRandomElement(std::vector<int>{}), 0);
}

TEST_F(RandomHelperTest, ShufflersReturnAPermutationAndLeaveInputAndSharedSourceAlone) {
    using Shuffle = std::function<std::vector<int>(const std::vector<int>&)>;
    const std::vector<Shuffle> shufflers = {[](const auto& v) { return RandomHelper::RandomArray(v); },
                                            [](const auto& v) { return RandomHelper::RandomList(v); }};
    const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const Shuffle& shuffle : shufflers) {
        // A copy of the generator's state. If a shuffle drew from the shared source, the next
        // number of that source would no longer match the next number of this copy.
        const RandomSource before = engine.random;
        std::set<std::vector<int>> orders;
        for (int i = 0; i < 20; ++i) {
            // The shuffler gets a copy so that shuffling in place would show up as a difference
            // from the input.
            std::vector<int> copy = input;
            std::vector<int> shuffled = shuffle(copy);
            EXPECT_EQ(copy, input);
            orders.insert(shuffled);
            // The input is ascending and free of repeats, so sorting the result restores it
            // exactly unless an element was lost, doubled or changed.
            std::sort(shuffled.begin(), shuffled.end());
            EXPECT_EQ(shuffled, input);
        }
        EXPECT_GT(orders.size(), 1u) << "each call is seeded afresh";
        RandomSource after = engine.random;
        RandomSource expected = before;
        EXPECT_EQ(after.NextU32(), expected.NextU32()) << "the shared source is not drawn from";
    }
    EXPECT_TRUE(RandomHelper::RandomArray(std::vector<int>{}).empty());
}

// A replay lays the world out as the recorded run did: engines of one seed shuffle alike, call for
// call, when their runs must repeat; a played game (entropy seeds) shuffles afresh every run.
TEST(RandomHelperRepeat, RunsThatMustRepeatShuffleAlikeAndPlayedRunsDoNot) {
    const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Each call builds its own engine and makes it current before shuffling, so a run starts from
    // its options alone and carries nothing over from the run before. Four orders are kept to
    // compare the whole sequence of calls, not just the first.
    const auto shuffles = [&](EngineOptions options) {
        Engine engine(options);
        engine.MakeCurrent();
        std::vector<std::vector<int>> orders;
        for (int i = 0; i < 4; ++i) orders.push_back(RandomHelper::RandomArray(input));
        return orders;
    };
    EngineOptions repeatable;
    EXPECT_EQ(shuffles(repeatable), shuffles(repeatable));
    EngineOptions other = repeatable;
    other.seed = 7;
    EXPECT_NE(shuffles(repeatable), shuffles(other));
    EngineOptions played;
    played.repeatableFreshSeeds = false;
    EXPECT_NE(shuffles(played), shuffles(played)) << "12! orders: two runs agreeing four times is no chance";
}

}  // namespace
}  // namespace nw::game
