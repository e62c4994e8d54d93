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

// Floor plans (levels/*.json), in metres. Floats place a point to the millimetre out to about 10 km,
// which is where the plan's own tolerances stop holding.
inline constexpr float kMaxLevelCoordinate = 10000;  // |x|, |y|, |z| of rooms, props, bake points
inline constexpr float kMaxRoomSize = 1000;          // a room's extent along x or z
inline constexpr float kMaxCeilingHeight = 100;      // the plan's and each room's
inline constexpr float kMinChunkLength = 0.5f;       // pieces a room is cut into (0: no cutting)
inline constexpr int kMaxRoomChunks = 256;           // pieces of one room
inline constexpr int kMaxPlanChunks = 4096;          // pieces of all rooms together
inline constexpr float kMinTextureSize = 0.01f;      // metres per texture repeat
inline constexpr std::size_t kMaxPlanRooms = 1024;
inline constexpr std::size_t kMaxPlanOpenings = 4096;  // doorways; windows have as many again
inline constexpr std::size_t kMaxPlanProps = 8192;

// The navigation bake's input, checked before Recast sees it.
inline constexpr int kMaxNavTilesPerAxis = 1024;
inline constexpr int kMaxNavTiles = 4096;  // what 32-bit polygon ids leave room for
inline constexpr std::size_t kMaxNavTriangles = 1u << 18;
// A carving obstacle's extent along any axis: the cache visits every tile cell its box covers.
inline constexpr float kMaxNavObstacleSize = 100;

// Input scripts and recordings (--replay).
inline constexpr std::size_t kMaxInputScriptBytes = 128u << 20;  // hours of busy input
inline constexpr std::size_t kMaxInputLineBytes = 4096;
inline constexpr std::int64_t kMaxInputFrame = (std::int64_t{1} << 28) - 1;  // 51 days at 60 fps
inline constexpr double kMaxInputFrameDelta = 3600;  // seconds: an hour-long stall of one frame
inline constexpr std::size_t kMaxInputEventsPerFrame = 4096;
inline constexpr int kMaxInputTouchId = 255;         // below the ids the service keeps for the mouse
inline constexpr float kMaxInputCoordinate = 1e6f;   // pixels, either way: positions and movements
inline constexpr float kMaxInputScreenSide = 65536;  // pixels

// Save store.
inline constexpr int kMaxAbilityPip = 1000;  // an ability's upgrade level: far above any upgrade page's
                                             // maximum, and pips x 10 + 100 stays far from overflow

// Command line.
inline constexpr long kMaxFrames = 100'000'000;  // --frames: over 19 days of play at 60 a second
inline constexpr double kMinFrameDelta = 1e-4;   // --dt, seconds: 10 000 frames a second
inline constexpr double kMaxFrameDelta = 1.0;    // --dt, seconds: one frame a second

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
