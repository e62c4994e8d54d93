/*
 * Measures an interval as a start plus a duration, summed in double and compared with the scaled
 * clock. UpdateTime and IsUpdatingTime move the start through StoredTime; the other queries leave
 * it alone.
 */
#include "game/core/TimeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace nw::game {

float StoredTime(double now) {
    float stored = static_cast<float>(now);
    // The cast rounds to nearest and may land above now: 16777219 becomes 16777220, then steps
    // down to 16777218.
    if (static_cast<double>(stored) > now)
        stored = std::nextafter(stored, -std::numeric_limits<float>::infinity());
    return stored;
}

TimeChecker::TimeChecker(float seconds, bool waitingDuration) : duration(seconds), lastTime(0) {
    if (waitingDuration) UpdateTime();
}

bool TimeChecker::IsDurationEnd() const {
    return nw::Time::time() >= static_cast<double>(lastTime) + static_cast<double>(duration);
}

void TimeChecker::UpdateTime() { lastTime = StoredTime(nw::Time::time()); }

bool TimeChecker::IsUpdatingTime() {
    const double now = nw::Time::time();
    if (now < static_cast<double>(lastTime) + static_cast<double>(duration)) return false;
    lastTime = StoredTime(now);
    return true;
}

float TimeChecker::GetRemainingTIme() const {
    if (!(duration > 0)) return 0;
    // A start of minus infinity makes this minus infinity, which clamps to 0.
    const double remaining = static_cast<double>(lastTime) + duration - nw::Time::time();
    return static_cast<float>(std::clamp(remaining, 0.0, static_cast<double>(duration)));
}

}  // namespace nw::game
