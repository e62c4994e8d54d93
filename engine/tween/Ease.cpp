/*
 * Maps linear progress to eased progress with one closed formula per curve and no state. The
 * out-curves are the in-curves mirrored, 1 - in(1 - t), and the in-out curves join two half-size
 * copies at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace nw {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Cube(float x) { return x * x * x; }
}  // namespace

float Ease(EaseType type, float t) {
    // The ends are answered here so no curve's rounding can miss them.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (type) {
        case EaseType::linear:
            return t;
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return 1 - (1 - t) * (1 - t);
        case EaseType::easeInOutQuad:
            // At 0.25 this gives 0.125 and at 0.75 it gives 0.875, mirrored about the middle.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case EaseType::easeInCubic:
            return Cube(t);
        case EaseType::easeOutCubic:
            return 1 - Cube(1 - t);
        case EaseType::easeInOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
        case EaseType::easeInExpo:
            // The formula tends to 2^-10, about 0.001, near t = 0, so the exact 0 comes from the
            // check at the top.
            return std::exp2(10 * t - 10);
        case EaseType::easeOutExpo:
            return 1 - std::exp2(-10 * t);
        case EaseType::easeInOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : 1 - std::exp2(10 - 20 * t) / 2;
        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case EaseType::easeInBack:
            return (kBack + 1) * Cube(t) - kBack * t * t;
        case EaseType::easeOutBack: {
            const float u = 1 - t;
            // At t = 0.5 the in-curve gives about -0.088, so this gives about 1.088, past the end.
            return 1 - ((kBack + 1) * Cube(u) - kBack * u * u);
        }
        case EaseType::easeInOutBack: {
            // Each half is the in-curve of twice the time, so the halves mirror about (0.5, 0.5).
            const float u = t < 0.5f ? 2 * t : 2 - 2 * t;
            const float half = (u * u * ((kBackInOut + 1) * u - kBackInOut)) / 2;
            return t < 0.5f ? half : 1 - half;
        }
    }
    // Reached only by a value that is none of the named curves, which then acts as linear.
    return t;
}

}  // namespace nw
