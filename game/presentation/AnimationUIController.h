#pragma once
// A panel's list of tweens, started together after a delay: fades of its group, slides of its
// anchored position, a rise or fall, or a plain wait; each may ping-pong without end and may remove
// the panel when done (after its duration, or a full back-and-forth when ping-ponging). Notices and
// item labels leave the screen this way:
//
//   {"type": "AnimationUIController", "delayedTime": 2.5, "animations": [
//       {"animationType": "faded", "value": 0, "duration": 0.5, "destroyAfterComplete": true}]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Ease.h"

namespace nw::game {

NW_ENUM(AnimationType, faded, up, down, left, right, verticalUp, verticalDown, delay)

class AnimationUIController : public nw::Component {
public:
    using AnimationType = game::AnimationType;

    struct Animation {
        AnimationType animationType = AnimationType::faded;
        EaseType easeType = EaseType::easeInOutQuad;
        bool destroyAfterComplete = false;
        bool setLoopPingPong = false;
        float duration = 0.5f;
        // The target opacity of a fade, the distance of a move; a delay ignores it.
        float value = 0;
    };

    std::vector<Animation> animations;
    float delayedTime = 0;
    bool setOnAwake = true;
    // On real time: the panel animates while the game is paused, its delay and removal included.
    bool playUnclamped = false;

    void Start() override;
    // For a panel with setOnAwake off: the delay, then every animation.
    void StartAnimation();

private:
    Sequence Delayed();
    void PlayAll();
    void Play(const Animation& animation);
};

}  // namespace nw::game
