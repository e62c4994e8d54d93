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

}  // namespace nw::limits
