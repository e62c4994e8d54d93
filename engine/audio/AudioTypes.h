#pragma once
// Value types shared by the audio service, its components and content.
#include <cstdint>

#include "engine/core/Enum.h"

namespace nw {

// Every clip and every mixed stream runs at this rate; the output is interleaved stereo float.
inline constexpr int kAudioSampleRate = 48000;

// The mixer's groups. SFX, BGM and Voice route into master; a source may also play into master directly.
NW_ENUM(AudioMixerGroup, master, SFX, BGM, Voice)

// One point of a distance attenuation curve: the gain heard at `distance` metres from the listener.
struct AudioRolloffPoint {
    float distance = 0;
    float gain = 1;
};

// Levels of a stereo block, linear (1 is full scale).
struct AudioLevels {
    float peakLeft = 0;
    float peakRight = 0;
    float rmsLeft = 0;
    float rmsRight = 0;
};

}  // namespace nw
