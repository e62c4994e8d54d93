/*
 * Keeps five decibel values in one array, reached by parameter name from outside and by group
 * inside, and converts them to linear gains when a group's gain is asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace nw {

const std::array<std::string_view, 5>& AudioMixer::ParameterNames() {
    // Find returns a position in this list that is used directly as an index into decibels_, so
    // the order must match that array, the AudioMixerGroup values and kFocusIndex.
    static const std::array<std::string_view, 5> names{"master", "SFX", "BGM", "Voice", kFocusBGM};
    return names;
}

std::optional<std::size_t> AudioMixer::Find(std::string_view name) {
    const auto& names = ParameterNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    return std::nullopt;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto index = Find(name);
    if (!index || std::isnan(decibels)) return false;
    decibels_[*index] = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const auto index = Find(name);
    if (!index) return std::nullopt;
    return decibels_[*index];
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const auto index = Find(name);
    if (!index) return false;
    decibels_[*index] = 0;
    return true;
}

float AudioMixer::GroupGain(AudioMixerGroup group) const {
    float gain = DecibelsToGain(decibels_[Index(group)]);
    // Adding decibels is multiplying gains: BGM at -20 dB and FocusBGM at -20 dB give 0.1 * 0.1 =
    // 0.01, the same as -40 dB.
    if (group == AudioMixerGroup::BGM) gain *= DecibelsToGain(decibels_[kFocusIndex]);
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also sends NaN to silence.
    if (!(decibels > kMinDecibels)) return 0;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0)) return kMinDecibels;
    return std::clamp(20.0f * std::log10(gain), kMinDecibels, kMaxDecibels);
}

}  // namespace nw
