/*
 * Checks the easing function against a table with one row per curve. A single test walks the table
 * and asks the same of each row: the name resolves to the enum value, both ends are exact, inputs
 * outside 0..1 are clamped, two inner points match, and the curve agrees with its mirror. The
 * table must have as many rows as the enum has values, so a new curve needs a row here.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace nw {
namespace {

struct EaseCase {
    EaseType type;
    const char* name;
    float atQuarter, atHalf;
    // For easeInQuad at t = 0.25, easeOutQuad gives 0.9375 at 0.75, and 1 - 0.9375 is the 0.0625
    // in atQuarter. Linear and the in-out curves are symmetric and name themselves.
    EaseType mirror;  // type(t) == 1 - mirror(1 - t)
};

// Reference values of the standard curves (Back with overshoot 1.70158).
const EaseCase kCases[] = {
    {EaseType::linear, "linear", 0.25f, 0.5f, EaseType::linear},
    {EaseType::easeInQuad, "easeInQuad", 0.0625f, 0.25f, EaseType::easeOutQuad},
    {EaseType::easeOutQuad, "easeOutQuad", 0.4375f, 0.75f, EaseType::easeInQuad},
    {EaseType::easeInOutQuad, "easeInOutQuad", 0.125f, 0.5f, EaseType::easeInOutQuad},
    {EaseType::easeInCubic, "easeInCubic", 0.015625f, 0.125f, EaseType::easeOutCubic},
    {EaseType::easeOutCubic, "easeOutCubic", 0.578125f, 0.875f, EaseType::easeInCubic},
    {EaseType::easeInOutCubic, "easeInOutCubic", 0.0625f, 0.5f, EaseType::easeInOutCubic},
    {EaseType::easeInExpo, "easeInExpo", 0.0055242717f, 0.03125f, EaseType::easeOutExpo},
    {EaseType::easeOutExpo, "easeOutExpo", 0.8232233f, 0.96875f, EaseType::easeInExpo},
    {EaseType::easeInOutExpo, "easeInOutExpo", 0.015625f, 0.5f, EaseType::easeInOutExpo},
    {EaseType::easeInSine, "easeInSine", 0.0761205f, 0.2928932f, EaseType::easeOutSine},
    {EaseType::easeOutSine, "easeOutSine", 0.3826834f, 0.7071068f, EaseType::easeInSine},
    {EaseType::easeInOutSine, "easeInOutSine", 0.1464466f, 0.5f, EaseType::easeInOutSine},
    {EaseType::easeInBack, "easeInBack", -0.0641366f, -0.0876975f, EaseType::easeOutBack},
    {EaseType::easeOutBack, "easeOutBack", 0.8174097f, 1.0876975f, EaseType::easeInBack},
    {EaseType::easeInOutBack, "easeInOutBack", -0.0996818f, 0.5f, EaseType::easeInOutBack},
};

TEST(EaseTest, EveryCurveEndsExactlyAndMatchesItsReferenceValues) {
    ASSERT_EQ(EnumCount<EaseType>(), std::size(kCases));
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnumFromName<EaseType>(c.name), c.type) << "content names the curves";
        // Exact, not near: the bare exponential 2^(10(t - 1)) would still be about 0.001 at t = 0.
        EXPECT_EQ(Ease(c.type, 0), 0.f);
        EXPECT_EQ(Ease(c.type, 1), 1.f);
        EXPECT_EQ(Ease(c.type, -0.5f), 0.f) << "clamped below";
        EXPECT_EQ(Ease(c.type, 1.5f), 1.f) << "clamped above";
        EXPECT_NEAR(Ease(c.type, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(Ease(c.type, 0.5f), c.atHalf, 1e-5f);
        // Steps of 0.05 add up with rounding, so the bound has some slack to keep the sample at 1.
        for (float t = 0; t <= 1.0001f; t += 0.05f)
            EXPECT_NEAR(Ease(c.type, t), 1 - Ease(c.mirror, 1 - t), 1e-5f) << "at t = " << t;
    }
}

}  // namespace
}  // namespace nw
