#pragma once
// Interactions and processors named in bindings ("Hold(duration=0.6)", "ScaleVector2(x=5,y=5)") and
// the composites that combine several controls into one value.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace nw::detail {

// "Name(a=1,b=true),Other" as a list of calls; entries separate with ',' or ';'. Throws
// std::invalid_argument when malformed.
struct Call {
    std::string name;
    std::vector<std::pair<std::string, float>> parameters;  // true and false read as 1 and 0
};
std::vector<Call> ParseCalls(std::string_view text);

struct Processor {
    enum class Kind { Scale, ScaleVector2, Invert, InvertVector2, NormalizeVector2, StickDeadzone };
    Kind kind = Kind::Scale;
    Vector2 a{1}, b{0};
    Vector2 Apply(Vector2 value) const;
};
// Throws std::invalid_argument for an unknown processor or parameter.
std::vector<Processor> ParseProcessors(std::string_view text);

inline constexpr float kDefaultPressPoint = 0.5f;
inline constexpr float kDefaultHoldTime = 0.4f;
inline constexpr float kDefaultTapTime = 0.2f;

struct Interaction {
    enum class Kind { Default, Hold, Tap, Press };
    Kind kind = Kind::Default;
    std::string name;  // as written, for callback contexts; empty for the default
    float duration = 0;
    float pressPoint = kDefaultPressPoint;
    int behavior = 0;  // Press: 0 on press, 1 on release, 2 on both
};
// At most one interaction per binding. Throws std::invalid_argument.
Interaction ParseInteraction(std::string_view text);

struct Composite {
    enum class Kind { Vector2 };
    Kind kind = Kind::Vector2;
    bool normalize = true;  // mode 0 (the default) keeps diagonals at length 1
};
Composite ParseComposite(std::string_view text);
// The part's slot in a 2D vector composite: 0 up, 1 down, 2 left, 3 right; -1 when unknown.
int CompositePartIndex(std::string_view role);

}  // namespace nw::detail
