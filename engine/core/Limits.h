#pragma once
// The limits every reader of outside input holds to, in one place: content files, floor plans and
// their navigation bake, input scripts and recordings, the save store and the command line. Each is
// far above what real content needs; input beyond one is refused with a message naming the file,
// the place in it and the limit, never turned into a crash, a hang or an infinity.
#include <cstddef>
#include <cstdint>

namespace nw::limits {

// Files.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;  // one JSON file of content

// Save store.
inline constexpr int kMaxAbilityPip = 1000;  // an ability's upgrade level: far above any upgrade page's
                                             // maximum, and pips x 10 + 100 stays far from overflow

// Command line.
inline constexpr long kMaxFrames = 100'000'000;  // --frames: over 19 days of play at 60 a second
inline constexpr double kMinFrameDelta = 1e-4;   // --dt, seconds: 10 000 frames a second
inline constexpr double kMaxFrameDelta = 1.0;    // --dt, seconds: one frame a second

}  // namespace nw::limits
