#pragma once
// Game time. Scaled time stops while the time scale is 0; unscaled time keeps running. Static
// accessors read the current engine's clock.
#include <cstdint>

namespace nw {

struct Clock {
    double time = 0;                      // scaled seconds since start
    double deltaTime = 0;                 // scaled seconds of this frame
    double unscaledTime = 0;              // real seconds since start (fixed steps when headless)
    double unscaledDeltaTime = 0;         // real seconds of this frame
    double fixedTime = 0;                 // scaled time of the last fixed step
    double fixedDeltaTime = 0.02;         // physics step
    double maximumDeltaTime = 1.0 / 3.0;  // a stalled frame never advances the game more than this
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
};

class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double fixedTime();
    static double fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative scales are treated as 0
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace nw
