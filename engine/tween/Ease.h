#pragma once
// Easing curves of the tween library. Content names them by member name ("easeInOutQuad").
#include "engine/core/Enum.h"

namespace nw {

NW_ENUM(EaseType, linear, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
        easeInExpo, easeOutExpo, easeInOutExpo, easeInSine, easeOutSine, easeInOutSine, easeInBack,
        easeOutBack, easeInOutBack)

// Eased progress for t in [0, 1]; t outside is clamped. Every curve gives exactly 0 at 0 and exactly 1
// at 1; the Back curves overshoot in between (by the usual 1.70158).
float Ease(EaseType type, float t);

}  // namespace nw
