#pragma once
// An interval on scaled game time (stops while the time scale is 0): "has `duration` passed since
// `lastTime`?". IsUpdatingTime fires at most once per interval.
#include <limits>

namespace nw::game {

// A clock reading as the timers store it: rounded down to a float, so an interval restarted now never
// reads as started in the future (a zero duration is over at once).
float StoredTime(double now);

class TimeChecker {
public:
    // The interval counts as already over.
    TimeChecker() = default;
    // The interval ends `seconds` after the game started.
    explicit TimeChecker(float seconds) : duration(seconds), lastTime(0) {}
    // With waitingDuration the full interval must pass from now.
    TimeChecker(float seconds, bool waitingDuration);

    bool IsDurationEnd() const;
    void UpdateTime();
    void SetLastTimeInfinity() { lastTime = -std::numeric_limits<float>::infinity(); }
    // Restarts the interval and returns true when it is over; false otherwise.
    bool IsUpdatingTime();
    void TryUpdateOnDurationEnd(bool& isDurationEnd) { isDurationEnd = IsUpdatingTime(); }
    // Seconds left, from 0 to `duration`.
    float GetRemainingTIme() const;

    float duration = 0;

protected:
    // Seconds of scaled game time since start.
    float lastTime = -std::numeric_limits<float>::infinity();
};

}  // namespace nw::game
