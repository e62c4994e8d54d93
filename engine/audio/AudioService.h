#pragma once
// The audio service of an engine: the mixer, the voices of every AudioSource, and the backend that
// hears them.
//
//   null  mixes on the main thread into a memory block. Each frame (in the render phase) it mixes the
//         frame's unscaled delta x 48000 frames (fractions carried over, so N frames of dt seconds mix
//         exactly N * dt * 48000 in total); tests may also call MixBlock themselves and read the block.
//         Sound runs on unscaled time: a time scale of 0 (the game paused) does not pause it.
//   SDL   plays on a sound device through SDL's callback thread. When no device can be opened the
//         service logs one warning line and falls back to the null backend.
//
// Each render phase the main thread writes a snapshot of every voice (clip, position to start from,
// pitch, loop, group and the left/right gains from volume, distance and panning) and of the group gains;
// the mixing thread reads only snapshots. So a change made during a frame is heard from the next block
// mixed after it, and what the mixer reports back (a voice ended, its position) is seen at the next
// render phase or MixBlock. Gains ramp across the first chunk (512 frames) of a block to avoid clicks;
// a stopped voice fades out across one chunk. Mixing allocates nothing.
//
// 3D: the listener is the most recently enabled active AudioListener (or, with none, a listener at the
// world origin looking along +Z). A 3D source is heard at the gain of its distance curve and panned by
// where it lies along the listener's right vector; see AudioSource.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"

namespace nw {

class Engine;
class AudioListener;
class AudioSource;

enum class AudioBackendKind { Null, Sdl };

struct AudioServiceOptions {
    AudioBackendKind backend = AudioBackendKind::Null;
    std::string sdlDriver;      // SDL audio driver to use; empty: SDL_AUDIODRIVER or SDL's own order
    int sdlBufferFrames = 512;  // device callback size
    bool mixEachFrame = true;   // null backend: mix each frame's worth in the render phase
};

class AudioService final : public EngineService {
public:
    static constexpr int kMaxVoices = 256;  // sounds playing at once, one-shots included

    AudioService();  // for the current engine, null backend
    explicit AudioService(Engine& engine, AudioServiceOptions options = {});
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The service app/EngineSetup composed. An engine built bare (unit tests) gets one on first use, with
    // the null backend: a convenience, since its place in the frame comes from ServiceOrder.h.
    static AudioService& Of(Engine& engine);

    AudioMixer& mixer();
    const AudioMixer& mixer() const;
    // The backend in use: Null after a device failed to open.
    AudioBackendKind backend() const;

    // Null backend: mixes the next `frames` frames and returns them, interleaved stereo, valid until the
    // next mix. Empty while a device plays (the device pulls its own blocks).
    std::span<const float> MixBlock(int frames);
    std::span<const float> lastBlock() const;
    AudioLevels lastLevels() const;
    static AudioLevels Measure(std::span<const float> interleavedStereo);
    // Frames mixed since the service started, by whichever backend.
    std::uint64_t mixedFrames() const;
    // Voices holding a sound (playing, or fading after a stop).
    int activeVoiceCount() const;

    // A clip from content, read once per service: a recipe ("sounds/footstep.json", {"type":
    // "SoundRecipe"}) synthesized now, or a WAV file ("sounds/rain.wav"), both relative to the content
    // root of the current engine's library. Throws ContentError naming the file (and the recipe value).
    AudioClipRef LoadClip(std::string_view path);
    // Whether LoadClip has already read `path` (so the next one costs nothing).
    bool IsClipLoaded(std::string_view path) const;

    AudioListener* activeListener() const;

    int order() const override { return service_order::kAudio; }
    void OnRender() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
