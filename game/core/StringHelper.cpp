#include "game/core/StringHelper.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/core/RandomHelper.h"

namespace nw::game {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}  // namespace

std::string StringHelper::GenerateRandomString(int length) {
    std::string result;
    if (length <= 0) return result;
    result.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        result.push_back(kAlphabet[static_cast<std::size_t>(RandomHelper::Range(0, 36))]);
    return result;
}

std::string StringHelper::GenerateUid() { return GenerateRandomString(24); }

std::string StringHelper::FormatTime(float timeInSeconds) {
    // A countdown that overshoots, or a broken value, must not print "-01:-05" or garbage.
    double t = timeInSeconds;
    if (!std::isfinite(t) || t <= 0) t = 0;
    const double seconds = std::floor(std::fmod(t, 60.0));
    // t minus its remainder is a whole number of minutes; printed as a double so no size overflows.
    const double minutes = std::round((t - std::fmod(t, 60.0)) / 60.0);
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02d", minutes, static_cast<int>(seconds));
    return text;
}

}  // namespace nw::game
