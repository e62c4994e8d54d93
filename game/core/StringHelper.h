#pragma once
// Random identifiers and clock texts.
#include <string>

namespace nw::game {

class StringHelper {
public:
    // `length` characters from A-Z and 0-9, drawn from the engine's shared source; empty when length <= 0.
    static std::string GenerateRandomString(int length);
    // 24 random characters: the identity of a spawned item.
    static std::string GenerateUid();
    // "MM:SS" with at least two digits each; minutes are not wrapped into hours (3600 gives "60:00").
    // A negative, NaN or infinite time reads "00:00".
    static std::string FormatTime(float timeInSeconds);
};

}  // namespace nw::game
