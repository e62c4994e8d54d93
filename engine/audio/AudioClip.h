#pragma once
// PCM audio: interleaved float frames, mono or stereo, at kAudioSampleRate. Clips are immutable once
// made and shared by reference (AudioClipRef); sources and the mixer hold them while they play.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace nw {

struct SoundRecipe;

// A WAV file that cannot be read or written; what() names the file and the problem.
class AudioFileError : public std::runtime_error {
public:
    AudioFileError(const std::filesystem::path& file, std::string reason)
        : std::runtime_error(file.generic_string() + ": " + reason), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

enum class WavFormat { Pcm16, Float32 };

class AudioClip {
public:
    AudioClip() = default;
    // `samples` interleaved, `channels` 1 or 2, whole frames (anything else throws std::invalid_argument).
    AudioClip(std::string name, int channels, std::vector<float> samples);

    // Renders a recipe; the same recipe (seed included) always gives the same samples. Throws
    // SoundRecipeError for a value out of range.
    static AudioClip FromRecipe(const SoundRecipe& recipe, std::string name = {});
    // 16-bit PCM or 32-bit float WAV, mono or stereo, any rate (resampled linearly to 48 kHz).
    // Throws AudioFileError for anything else.
    static AudioClip FromWavFile(const std::filesystem::path& path);
    void WriteWavFile(const std::filesystem::path& path, WavFormat format = WavFormat::Float32) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::size_t frameCount() const {
        return channels_ ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
    }
    double length() const { return static_cast<double>(frameCount()) / kAudioSampleRate; }  // seconds
    static constexpr int frequency() { return kAudioSampleRate; }
    const std::vector<float>& samples() const { return samples_; }
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }

private:
    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nw
