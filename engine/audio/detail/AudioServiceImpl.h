#pragma once
// The main-thread side of the audio service: voice slots, listeners, clip cache, snapshots.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/audio/detail/AudioRenderer.h"
#include "engine/core/Ref.h"

namespace nw {

struct AudioService::Impl {
    enum class SlotState : std::uint8_t { Free, Playing, Releasing };

    struct Slot {
        SlotState state = SlotState::Free;
        std::uint32_t generation = 0;
        bool oneShot = false;
        bool reported = false;  // the renderer has reported on this generation
        float volumeScale = 1;
        double startFrame = 0;
        double position = 0;  // clip frames, as last reported
        Ref<AudioSource> source;
        AudioClipRef clip;
        // Kept from the last snapshot, for the fade of a voice whose source is gone.
        detail::GainMatrix gains{0, 0, 0, 0};
        std::uint8_t group = 0;
        float pitch = 1;
        bool loop = false;
    };

    Impl(Engine& engine, AudioServiceOptions options);

    // Takes a free slot for a new sound; -1 (and one warning until a slot frees) when all are busy.
    int Start(AudioSource& source, AudioClipRef clip, bool oneShot, float volumeScale, double startSeconds,
              std::uint32_t& generation);
    void Release(int slot, std::uint32_t generation);
    void ReleaseAllOf(const AudioSource& source);
    bool Live(int slot, std::uint32_t generation) const;
    double PositionFrames(int slot, std::uint32_t generation) const;
    bool HasOneShots(const AudioSource& source) const;

    void Publish();  // main -> mixer
    void Collect();  // mixer -> main
    std::span<const float> Mix(int frames);
    AudioListener* Listener() const;

    Engine& engine;
    AudioServiceOptions options;
    AudioMixer mixer;
    std::unique_ptr<detail::AudioRenderer> renderer;
    std::unique_ptr<detail::AudioDevice> device;

    std::array<Slot, AudioService::kMaxVoices> slots;
    std::vector<int> freeSlots;
    std::vector<Ref<AudioListener>> listeners;
    std::map<std::string, AudioClipRef, std::less<>> clips;

    std::vector<float> block;
    int blockFrames = 0;
    AudioLevels levels;
    std::uint64_t mixedFrames = 0;
    double mixClock = 0;
    std::uint64_t framesDue = 0;
    std::uint64_t serial = 0;
    bool warnedFull = false;

private:
    void Free(int slot);
};

}  // namespace nw
