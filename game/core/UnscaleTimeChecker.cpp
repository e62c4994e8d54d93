/*
 * Runs the start-plus-duration test of TimeChecker on the unscaled clock and shares its StoredTime
 * for the rounding.
 */
#include "game/core/UnscaleTimeChecker.h"

#include "engine/core/Time.h"
#include "game/core/TimeChecker.h"

namespace nw::game {

bool UnscaleTimeChecker::IsDurationEnd() const {
    return nw::Time::unscaledTime() >= static_cast<double>(lastTime) + static_cast<double>(duration);
}

void UnscaleTimeChecker::UpdateTime() { lastTime = StoredTime(nw::Time::unscaledTime()); }

bool UnscaleTimeChecker::IsUpdatingTime() {
    // One reading serves both the test and the new start, so the two cannot disagree.
    const double now = nw::Time::unscaledTime();
    if (now < static_cast<double>(lastTime) + static_cast<double>(duration)) return false;
    lastTime = StoredTime(now);
    return true;
}

}  // namespace nw::game
