#pragma once
// The clips every door plays, kept once by the audio manager and loaded into each door's own source.
#include "engine/audio/AudioClip.h"

namespace nw::game {

struct DoorAudio {
    AudioClipRef openClip;
    AudioClipRef closeClip;
    AudioClipRef creakClip;
    AudioClipRef hingeClip;
    AudioClipRef lockedClip;
    AudioClipRef openedLockClip;
    AudioClipRef slamClip;
};

}  // namespace nw::game
