#include "game/core/UnscaleTimeChecker.h"

#include <cmath>

#include "engine/core/Time.h"

namespace nw::game {

namespace {
// Rounds down, so an interval restarted now never reads as started in the future.
float StoredTime(double now) {
    float stored = static_cast<float>(now);
    if (static_cast<double>(stored) > now)
        stored = std::nextafter(stored, -std::numeric_limits<float>::infinity());
    return stored;
}
}  // namespace

bool UnscaleTimeChecker::IsDurationEnd() const {
    return nw::Time::unscaledTime() >= static_cast<double>(lastTime) + static_cast<double>(duration);
}

void UnscaleTimeChecker::UpdateTime() { lastTime = StoredTime(nw::Time::unscaledTime()); }

bool UnscaleTimeChecker::IsUpdatingTime() {
    const double now = nw::Time::unscaledTime();
    if (now < static_cast<double>(lastTime) + static_cast<double>(duration)) return false;
    lastTime = StoredTime(now);
    return true;
}

}  // namespace nw::game
