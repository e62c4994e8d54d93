/*
 * Turns the newest mix snapshot into clamped stereo output. Render takes a snapshot once per block
 * and cuts the block into chunks; RenderChunk brings each voice slot in line with the snapshot,
 * lets RenderVoice add the running ones to their group's bus, then sums the buses into bus 0 and
 * writes that out. Positions, gains and end flags carry over between chunks, so ramps join up
 * without steps. After the last chunk, Render publishes the state of every slot.
 */
#include "engine/audio/detail/AudioRenderer.h"

#include <algorithm>
#include <cmath>

namespace nw::detail {

namespace {
constexpr double kFixedOne = 4294967296.0;  // 1.0 in 32.32 fixed point
}

void AudioRenderer::Render(float* out, int frames) {
    snapshots.Acquire();
    const MixSnapshot& snapshot = snapshots.Front();
    // Serial 0 is that of a default snapshot. Without this step the first real block would ramp
    // from the initial gain of 1 to the set levels.
    if (!primed_ && snapshot.serial != 0) {
        groupGains_ = snapshot.groupGains;  // the first real block starts at the set levels
        primed_ = true;
    }
    // The buses hold only kChunkFrames frames, so 1200 frames go as 512, 512 and 176. A ramp spans
    // its chunk, whatever the chunk's length.
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunkFrames, frames - done);
        RenderChunk(snapshot, out + 2 * done, n);
        done += n;
    }
    framesRendered_ += static_cast<std::uint64_t>(std::max(frames, 0));

    // Publishing swaps buffers, so Back() may hold an older report; that is why every slot is
    // written, not just those that changed.
    RenderStatus& status = statuses.Back();
    status.snapshotSerial = snapshot.serial;
    status.framesRendered = framesRendered_;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        status.voices[static_cast<std::size_t>(i)] = {v.generation, v.ended,
                                                      static_cast<double>(v.position) / kFixedOne};
    }
    statuses.Publish();
}

void AudioRenderer::RenderChunk(const MixSnapshot& snapshot, float* out, int frames) {
    const auto samples = static_cast<std::size_t>(2 * frames);
    for (auto& bus : buses_) std::fill_n(bus.data(), samples, 0.0f);

    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const VoiceParams& p = snapshot.voices[i];
        Voice& v = voices_[i];
        // The generation is kept, so the slot stays silent until a snapshot brings a different
        // one.
        if (!p.active) {
            v.ended = true;
            continue;
        }
        if (p.generation != v.generation) {
            // A new sound in this slot: it starts at its gains, no ramp from whatever played before.
            v.generation = p.generation;
            v.gains = p.gains;
            // A sound released before it was ever heard has nothing to fade and ends at once.
            // Empty clips must stop here too: the wrap below and Accumulate divide by the length.
            v.ended = p.releasing || !p.samples || p.frames == 0;
            double start = std::max(0.0, p.startFrame);
            if (!v.ended && start >= p.frames) {
                if (p.loop) {
                    // A looping clip of 1000 frames started at 2500 begins at 500; without looping
                    // it has already ended.
                    start = std::fmod(start, static_cast<double>(p.frames));
                } else {
                    v.ended = true;
                }
            }
            v.position = static_cast<std::uint64_t>(start * kFixedOne);
        }
        if (v.ended) continue;
        // A group number out of range falls to the last bus. Group 0 mixes straight into master.
        RenderVoice(p, v, buses_[std::min<std::size_t>(p.group, kGroupCount - 1)].data(), frames);
    }

    // Groups into master, then master out; each gain ramps from where it was to the snapshot's value.
    float* master = buses_[0].data();
    const float step = 1.0f / static_cast<float>(frames);
    for (std::size_t g = 1; g < buses_.size(); ++g) {
        const float from = groupGains_[g], to = snapshot.groupGains[g];
        const float* bus = buses_[g].data();
        // Once a chunk has ramped, the exact target is stored, so a steady gain takes this short
        // path from the next chunk on.
        if (from == to) {
            for (std::size_t s = 0; s < samples; ++s) master[s] += bus[s] * to;
        } else {
            for (int f = 0; f < frames; ++f) {
                const float gain = from + (to - from) * static_cast<float>(f + 1) * step;
                master[2 * f] += bus[2 * f] * gain;
                master[2 * f + 1] += bus[2 * f + 1] * gain;
            }
        }
        groupGains_[g] = to;
    }
    const float from = groupGains_[0], to = snapshot.groupGains[0];
    for (int f = 0; f < frames; ++f) {
        const float gain = from == to ? to : from + (to - from) * static_cast<float>(f + 1) * step;
        // Buses may exceed 1 while summing; clipping happens only after the master gain, so 1.6 at
        // gain 0.5 still comes out as 0.8.
        out[2 * f] = std::clamp(master[2 * f] * gain, -1.0f, 1.0f);
        out[2 * f + 1] = std::clamp(master[2 * f + 1] * gain, -1.0f, 1.0f);
    }
    groupGains_[0] = to;
}

namespace {

// One voice into a bus. Ramp: the gains move from `from` to `to` across the frames (reaching `to` on the
// last one); otherwise they hold. Returns false when a non-looping clip ran out.
template <int Channels, bool Ramp>
bool Accumulate(const VoiceParams& p, std::uint64_t& position, const GainMatrix& from, const GainMatrix& to,
                float* bus, int frames) {
    const float* s = p.samples;
    // Needs at least one frame, which RenderChunk ensures by ending empty clips before they get
    // here.
    const std::uint32_t last = p.frames - 1;
    const std::uint64_t end = static_cast<std::uint64_t>(p.frames) << 32;
    const auto step = static_cast<std::uint64_t>(static_cast<double>(p.pitch) * kFixedOne);
    const float inv = 1.0f / static_cast<float>(frames);
    float m0 = to[0], m1 = to[1], m2 = to[2], m3 = to[3];
    std::uint64_t pos = position;
    for (int f = 0; f < frames; ++f) {
        if constexpr (Ramp) {
            const float t = static_cast<float>(f + 1) * inv;
            m0 = from[0] + (to[0] - from[0]) * t;
            m1 = from[1] + (to[1] - from[1]) * t;
            m2 = from[2] + (to[2] - from[2]) * t;
            m3 = from[3] + (to[3] - from[3]) * t;
        }
        // The high 32 bits are the frame and the low 32 the fraction: a position of 2.25 gives i =
        // 2 and frac = 0.25.
        const auto i = static_cast<std::uint32_t>(pos >> 32);
        const float frac = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
        if constexpr (Channels == 1) {
            const float a = s[i];
            // On the last frame a loop blends towards the first sample so the seam is smooth;
            // otherwise the last sample is held.
            const float b = i < last ? s[i + 1] : (p.loop ? s[0] : a);
            const float x = a + (b - a) * frac;
            bus[2 * f] += (m0 + m1) * x;
            bus[2 * f + 1] += (m2 + m3) * x;
        } else {
            const std::uint32_t j = i < last ? i + 1 : (p.loop ? 0 : i);
            const float l = s[2 * i] + (s[2 * j] - s[2 * i]) * frac;
            const float r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * frac;
            bus[2 * f] += m0 * l + m1 * r;
            bus[2 * f + 1] += m2 * l + m3 * r;
        }
        pos += step;
        if (pos >= end) {
            if (!p.loop) {
                position = end;
                return false;
            }
            // A remainder, because one step can pass several lengths: 2 frames at pitch 5 go from
            // 1 to 6, then to 0. The position stays below end, so the next index is valid.
            pos %= end;
        }
    }
    position = pos;
    return true;
}

}  // namespace

// A releasing voice ramps to zero over this chunk and is then marked ended, even if its clip has
// more to play. Channel count and ramping are template arguments, so the sample loop doesn't test
// them per frame.
void AudioRenderer::RenderVoice(const VoiceParams& p, Voice& v, float* bus, int frames) {
    const GainMatrix target = p.releasing ? GainMatrix{0, 0, 0, 0} : p.gains;
    const bool ramp = target != v.gains;
    bool running;
    if (p.channels == 1) {
        running = ramp ? Accumulate<1, true>(p, v.position, v.gains, target, bus, frames)
                       : Accumulate<1, false>(p, v.position, v.gains, target, bus, frames);
    } else {
        running = ramp ? Accumulate<2, true>(p, v.position, v.gains, target, bus, frames)
                       : Accumulate<2, false>(p, v.position, v.gains, target, bus, frames);
    }
    v.gains = target;
    v.ended = !running || p.releasing;
}

}  // namespace nw::detail
