#pragma once
// The doctor's sounds: left and right footsteps and his attack, raised by his animation events.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nw::game {

class DokterAndesAudioController final : public nw::Component {
public:
    AudioClipRef walkLeftClip;
    AudioClipRef walkRightClip;
    AudioClipRef attackClip;
    AudioClipRef attackVoiceClip;
    Ref<AudioSource> walkSource;
    Ref<AudioSource> attackSource;

    void Start() override;
    void WalkLeftAnimationCallback();
    void WalkRightAnimationCallback();
    void AttackAnimationCallback();
};

}  // namespace nw::game
