#pragma once
// The mixing core. The main thread describes every voice and the group gains in a snapshot; the thread
// that mixes (the main thread for the null backend, the device's callback for SDL) takes the newest
// snapshot at the start of each block, renders, and hands back what became of each voice. The two sides
// share nothing else, so the mixing thread never touches an engine object, and rendering allocates
// nothing.
//
// A voice is identified by its slot and a generation that the main thread bumps each time it starts a
// new sound in the slot. Clips stay alive on the main thread until the renderer reports their voice
// ended, so the raw sample pointers in a snapshot are always valid while it can be read.
#include <array>
#include <cstdint>

#include "engine/audio/detail/TripleBuffer.h"

namespace nw::detail {

inline constexpr int kMaxVoices = 256;
inline constexpr int kChunkFrames = 512;  // parameter ramps span one chunk
inline constexpr int kGroupCount = 4;     // master, SFX, BGM, Voice

// out.left  = m[0] * in.left + m[1] * in.right;  out.right = m[2] * in.left + m[3] * in.right
// (a mono clip feeds the same sample to both inputs).
using GainMatrix = std::array<float, 4>;

struct VoiceParams {
    const float* samples = nullptr;
    std::uint32_t frames = 0;
    std::uint32_t generation = 0;
    std::uint8_t channels = 1;
    std::uint8_t group = 0;
    bool active = false;
    bool releasing = false;  // fade out over the next chunk, then end
    bool loop = false;
    float pitch = 1;
    double startFrame = 0;
    GainMatrix gains{0, 0, 0, 0};
};

struct MixSnapshot {
    std::uint64_t serial = 0;
    std::array<float, kGroupCount> groupGains{1, 1, 1, 1};
    std::array<VoiceParams, kMaxVoices> voices{};
};

struct VoiceStatus {
    std::uint32_t generation = 0;
    bool ended = true;
    double position = 0;  // clip frames
};

struct RenderStatus {
    std::uint64_t snapshotSerial = 0;
    std::uint64_t framesRendered = 0;
    std::array<VoiceStatus, kMaxVoices> voices{};
};

class AudioRenderer {
public:
    TripleBuffer<MixSnapshot> snapshots;  // main thread writes
    TripleBuffer<RenderStatus> statuses;  // mixing thread writes

    // Mixes `frames` interleaved stereo frames into `out`. Mixing thread only.
    void Render(float* out, int frames);

private:
    struct Voice {
        std::uint32_t generation = 0;
        bool ended = true;
        std::uint64_t position = 0;  // 32.32 fixed point clip frames
        GainMatrix gains{0, 0, 0, 0};
    };

    void RenderChunk(const MixSnapshot& snapshot, float* out, int frames);
    void RenderVoice(const VoiceParams& p, Voice& v, float* bus, int frames);

    std::array<Voice, kMaxVoices> voices_{};
    std::array<float, kGroupCount> groupGains_{1, 1, 1, 1};
    std::array<std::array<float, 2 * kChunkFrames>, kGroupCount> buses_{};
    std::uint64_t framesRendered_ = 0;
    bool primed_ = false;
};

}  // namespace nw::detail
