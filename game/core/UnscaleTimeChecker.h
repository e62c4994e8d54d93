#pragma once
// An interval on unscaled time, which keeps running while the time scale is 0 (pause menus).
#include <limits>

namespace nw::game {

class UnscaleTimeChecker {
public:
    // The interval counts as already over.
    UnscaleTimeChecker() = default;
    // The interval ends `seconds` after the game started.
    explicit UnscaleTimeChecker(float seconds) : duration(seconds), lastTime(0) {}

    bool IsDurationEnd() const;
    void UpdateTime();
    // Restarts the interval and returns true when it is over; false otherwise.
    bool IsUpdatingTime();

    float duration = 0;

protected:
    // Seconds of unscaled time since start.
    float lastTime = -std::numeric_limits<float>::infinity();
};

}  // namespace nw::game
