#pragma once
// A sound described as data: layers of noise or tones, each shaped by an envelope and filters, summed
// into a clip, then through an optional echo and reverb. Content files hold them as
// {"type": "SoundRecipe", ...}; AudioClip::FromRecipe renders one. Times are seconds, frequencies hertz,
// pitch offsets semitones, gains linear.
//
// A layer with `notes` plays once per note (its envelope per note); `repeat` copies a layer (notes and
// all) every `repeatEvery` seconds, dropping copies that start after the end. So a bar of music is a
// layer with notes, and a heartbeat a thump repeated.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace nw {

// Crackle: sparse clicks of random height, `frequency` of them a second on average (sparks, grit, glass).
NW_ENUM(SoundWave, Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise, Crackle)

// Attack rises 0 -> 1, decay falls to `sustain`, which holds until the last `release` seconds of the
// layer fall to 0. `curve` bends the segments: 1 is linear, above 1 falls fast then slow (percussive).
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.005f;
    float curve = 1;
};

// One note of a layer: `time` after the layer's start, `semitones` above the layer's frequency.
struct SoundNote {
    float time = 0;
    std::optional<float> duration;  // the layer's duration when unset
    float semitones = 0;
    float gain = 1;
};

struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float frequency = 440;              // tones; clicks a second for Crackle
    std::optional<float> frequencyEnd;  // a sweep to this frequency over the layer (exponential)
    std::optional<float> sweepTime;     // seconds the sweep takes (then holds); the whole layer when unset
    float fmRatio = 0;                  // phase modulation by a sine at frequency x fmRatio, 0 = off
    float fmIndex = 0;                  // its depth (radians)
    std::optional<float> fmIndexEnd;    // the depth at the end of the layer (bells: bright to mellow)
    float vibratoRate = 0;              // Hz
    float vibratoDepth = 0;             // semitones
    float jitter = 0;                   // random pitch wander, semitones (creaks, groans)
    float jitterRate = 8;               // new wander targets per second
    float tremoloRate = 0;              // Hz
    float tremoloDepth = 0;             // 0..1 of the amplitude
    float gain = 1;
    float pan = 0;                  // -1 left .. 1 right, stereo recipes only
    float start = 0;                // seconds into the clip
    std::optional<float> duration;  // seconds; the rest of the clip when unset
    SoundEnvelope envelope;
    float lowPass = 0;                // cutoff Hz, 0 = off
    std::optional<float> lowPassEnd;  // cutoff sweep target
    float highPass = 0;               // cutoff Hz, 0 = off
    std::optional<float> highPassEnd;
    float lowPassEnvelope = 0;  // octaves the low-pass opens above its cutoff at the envelope's peak
    float resonance = 0.7071f;  // filter Q
    float drive = 0;            // tanh saturation after the envelope, 0 = clean
    std::vector<SoundNote> notes;
    int repeat = 1;
    float repeatEvery = 0;
};

// A feedback delay on the summed layers.
struct SoundEcho {
    float delay = 0.25f;
    float feedback = 0.35f;  // 0..0.95
    float mix = 0.3f;        // 0 dry .. 1 wet
};

// A small room: parallel damped combs into allpasses (a Schroeder reverb), the sides spread apart.
struct SoundReverb {
    float roomSize = 0.6f;  // 0..1, the length of the tail
    float damping = 0.4f;   // 0..1, how fast the highs die
    float mix = 0.25f;      // 0 dry .. 1 wet
};

struct SoundRecipe {
    float duration = 1;
    std::uint32_t seed = 0;
    int channels = 1;  // 1 or 2
    float gain = 1;
    std::optional<float> peak;  // scale the result so its peak is this
    float loopCrossfade = 0;    // seconds of the tail blended into the head, for seamless loops
    bool dcBlock = true;        // a 10 Hz high-pass on the mix, so no layer leaves an offset
    std::optional<SoundEcho> echo;
    std::optional<SoundReverb> reverb;
    std::vector<SoundLayer> layers;
};

// A recipe value out of range: `pointer` names it as a JSON pointer into the recipe ("/layers/1/frequency").
class SoundRecipeError : public std::invalid_argument {
public:
    SoundRecipeError(std::string pointer, const std::string& reason)
        : std::invalid_argument(pointer + ": " + reason), pointer_(std::move(pointer)), reason_(reason) {}
    const std::string& pointer() const { return pointer_; }
    const std::string& reason() const { return reason_; }

private:
    std::string pointer_;
    std::string reason_;
};

}  // namespace nw
