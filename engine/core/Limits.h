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

// Content files (scenes, templates, data assets).
inline constexpr std::size_t kMaxJsonDepth = 256;           // arrays and objects inside each other
inline constexpr int kMaxObjectDepth = 64;                  // objects as children of children
inline constexpr std::size_t kMaxTemplateDepth = 32;        // templates made of template instances
inline constexpr std::size_t kMaxObjectsPerFile = 10000;    // objects a file makes, its instances' included
inline constexpr std::size_t kMaxComponentsPerObject = 64;  // components one object lists
inline constexpr std::size_t kMaxListItems = 10000;         // elements of one list value
inline constexpr std::size_t kMaxSuggestedNameLength = 64;  // longer unknown names get no "did you mean"
inline constexpr std::size_t kMaxSoundLayers = 64;          // layers of one sound recipe

}  // namespace nw::limits
