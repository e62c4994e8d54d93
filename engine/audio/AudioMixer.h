#pragma once
// The mixer: groups master, SFX, BGM and Voice (SFX, BGM and Voice route into master), each with an
// exposed volume parameter in decibels named as the group, and "FocusBGM", a second decibel stage on
// the music path only. So a BGM source is heard at BGM dB + FocusBGM dB + master dB, an SFX source at
// SFX dB + master dB.
//
// Parameters are decibels clamped to [-80, 20]; -80 dB and below is silence (gain 0), 0 dB is unity,
// every -20 dB is a tenth of the amplitude. The game's focus value f in [0, 1] maps to FocusBGM as
// f * 50 - 50 dB (0 dB focused, -50 dB ducked); that conversion is the caller's.
//
// SetFloat only records the value (GetFloat sees it at once); the mixer applies it from the next mixed
// block, ramping each group's gain linearly across the first chunk of that block (at most 512 frames,
// about 11 ms) so a jump does not click. Main thread only.
#include <array>
#include <optional>
#include <string_view>

#include "engine/audio/AudioTypes.h"

namespace nw {

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;
    static constexpr std::string_view kFocusBGM = "FocusBGM";

    // False for a name that is not an exposed parameter, or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    std::optional<float> GetFloat(std::string_view name) const;
    // Back to the default, 0 dB. False for an unknown name.
    bool ClearFloat(std::string_view name);

    // The group's own volume parameter, in decibels.
    float Volume(AudioMixerGroup group) const { return decibels_[Index(group)]; }
    // The linear gain a group applies on its way into master (for BGM including FocusBGM; for master,
    // the master volume itself).
    float GroupGain(AudioMixerGroup group) const;

    // The parameter names, groups first, then FocusBGM.
    static const std::array<std::string_view, 5>& ParameterNames();

    // dB -> linear amplitude; -80 dB and below give 0.
    static float DecibelsToGain(float decibels);
    // Linear amplitude -> dB; 0 (and below) gives -80.
    static float GainToDecibels(float gain);

private:
    static constexpr std::size_t kFocusIndex = 4;
    static std::size_t Index(AudioMixerGroup group) { return static_cast<std::size_t>(group); }
    static std::optional<std::size_t> Find(std::string_view name);

    std::array<float, 5> decibels_{0, 0, 0, 0, 0};  // master, SFX, BGM, Voice, FocusBGM
};

}  // namespace nw
