/*
 * Checks the text helpers: random strings for length and alphabet, uids for repeatability under a
 * seed, and the minutes-and-seconds format for rounding and bad input.
 */
#include "game/core/StringHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

TEST(StringHelperTest, RandomStringsUseTheWholeAlphabetAndNothingElse) {
    Engine engine;
    // A negative length counts as 0, so -3 gives an empty string. The alphabet check holds for
    // empty text as well, since there is no character to find.
    for (int length : {0, 1, 24, -3}) {
        const std::string text = StringHelper::GenerateRandomString(length);
        EXPECT_EQ(text.size(), static_cast<std::size_t>(std::max(length, 0)));
        EXPECT_EQ(text.find_first_not_of(kAlphabet), std::string::npos) << text;
    }
    // With 4000 draws over 36 characters a missing one is practically impossible, so comparing the
    // sets shows that each character can occur and no other does.
    const std::string many = StringHelper::GenerateRandomString(4000);
    EXPECT_EQ(std::set<char>(many.begin(), many.end()), std::set<char>(kAlphabet.begin(), kAlphabet.end()));
}

TEST(StringHelperTest, UidsAreTwentyFourCharactersAndRepeatUnderASeed) {
    Engine engine;
    Random::InitState(7);
    const std::string first = StringHelper::GenerateUid();
    const std::string second = StringHelper::GenerateUid();
    EXPECT_EQ(first.size(), 24u);
    EXPECT_NE(first, second);
    // The same seed restarts the sequence, so the next uid is the first one again and not a third.
    Random::InitState(7);
    EXPECT_EQ(StringHelper::GenerateUid(), first);
}

TEST(StringHelperTest, FormatTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Fractions are cut off, not rounded: 59.99 stays 00:59 and 75.9 is 01:15. Minutes do not roll
    // over into hours, so 6000.5 seconds read 100:00.
    const std::vector<std::pair<float, std::string>> cases = {
        {0, "00:00"},
        {0.99f, "00:00"},
        {59.99f, "00:59"},
        {60, "01:00"},
        {75.9f, "01:15"},
        {3599, "59:59"},
        {3600, "60:00"},
        {6000.5f, "100:00"},
        // A countdown past zero or a broken value reads as zero, never "-01:-05".
        {-5, "00:00"},
        {-0.0f, "00:00"},
        {nan, "00:00"},
        {inf, "00:00"},
        {-inf, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StringHelper::FormatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace nw::game
