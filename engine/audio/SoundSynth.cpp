// AudioClip::FromRecipe: renders the layers of a recipe one after another into a float buffer.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Limits.h"

namespace nw {

namespace {

constexpr double kRate = kAudioSampleRate;
// Also caps the buffer: with the longest crossfade, half the duration, a render is at most 180
// seconds.
constexpr float kMaxDuration = 120;
constexpr float kNyquist = kAudioSampleRate / 2.0f;

// splitmix64: small, fast and the same on every standard library, so a seed always gives the same sound.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // The state only ever moves by an odd constant and the mixing works on a copy, so any seed
    // will do, 0 included.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 40) * (2.0f / 16777216.0f) - 1.0f; }

private:
    std::uint64_t state_;
};

// RBJ biquad in transposed direct form II; doubles keep low cutoffs stable.
class Biquad {
public:
    // A new design replaces the coefficients but keeps z1_ and z2_, so RenderVoice can move the
    // cutoff while sound is passing through.
    void LowPass(double cutoff, double q) { Design(cutoff, q, false); }
    void HighPass(double cutoff, double q) { Design(cutoff, q, true); }
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Design(double cutoff, double q, bool high) {
        // The clamp keeps w inside (0, pi), where alpha is positive and the filter stable. A sweep
        // or envelope may ask for more: 8000 Hz opened by 2 octaves is 32000, and gets 0.45 of the
        // rate.
        const double w = 2 * std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * kRate) / kRate;
        const double cosw = std::cos(w), alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        if (high) {
            b0_ = (1 + cosw) / 2 / a0;
            b1_ = -(1 + cosw) / a0;
        } else {
            b0_ = (1 - cosw) / 2 / a0;
            b1_ = (1 - cosw) / a0;
        }
        b2_ = b0_;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    // These defaults pass the input through unchanged until a design is set.
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Removes the step discontinuity of a naive saw or square (t: phase 0..1, dt: phase step).
double PolyBlep(double t, double dt) {
    // Just after the jump: the correction goes from -1 at the jump to 0 one step later, -0.25
    // halfway. With dt at 0 neither branch is taken, so nothing divides by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before the jump: it grows from 0 to 1, 0.25 halfway. The two branches stay apart as
    // long as dt is at most 0.5.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Tones run on a phase and use the pitch fields; the other waves draw from the noise stream and
// skip vibrato, jitter and frequency modulation.
bool IsTone(SoundWave w) {
    return w == SoundWave::Sine || w == SoundWave::Square || w == SoundWave::Saw || w == SoundWave::Triangle;
}

// Copies of a layer a recipe plays, one per note and repeat, before the clip's end is applied.
constexpr std::size_t kMaxLayerVoices = 20000;

// The arguments are evaluated before the test, so an optional needs its own `if` before it is
// dereferenced in a call. The first failure throws, so later checks can rely on earlier ones.
void Require(bool ok, const std::string& pointer, const std::string& reason) {
    if (!ok) throw SoundRecipeError(pointer, reason);
}

// Both ends are included, which is why fields that may not be 0 add their own `> 0`. NaN and
// infinities fail.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// `at` is the layer's JSON pointer, extended by each field's name for the error.
void ValidateLayer(const SoundLayer& l, float clipDuration, const std::string& at) {
    if (l.wave == SoundWave::Crackle)
        Require(InRange(l.frequency, 0, kNyquist) && l.frequency > 0, at + "/frequency",
                "clicks a second: more than 0 and at most 24000");
    // The three plain noises ignore their frequency, so it goes unchecked for them.
    if (IsTone(l.wave)) {
        Require(InRange(l.frequency, 0, kNyquist) && l.frequency > 0, at + "/frequency",
                "must be more than 0 and at most 24000 Hz");
        if (l.frequencyEnd)
            Require(InRange(*l.frequencyEnd, 0, kNyquist) && *l.frequencyEnd > 0, at + "/frequencyEnd",
                    "must be more than 0 and at most 24000 Hz");
    }
    if (l.sweepTime)
        Require(InRange(*l.sweepTime, 0, kMaxDuration) && *l.sweepTime > 0, at + "/sweepTime",
                "must be more than 0 seconds");
    Require(InRange(l.fmRatio, 0, 64), at + "/fmRatio", "must be between 0 (off) and 64");
    Require(InRange(l.fmIndex, 0, 100), at + "/fmIndex", "must be between 0 and 100");
    if (l.fmIndexEnd)
        Require(InRange(*l.fmIndexEnd, 0, 100), at + "/fmIndexEnd", "must be between 0 and 100");
    Require(InRange(l.vibratoRate, 0, 1000), at + "/vibratoRate", "must be between 0 and 1000 Hz");
    Require(InRange(l.vibratoDepth, 0, 24), at + "/vibratoDepth", "must be between 0 and 24 semitones");
    Require(InRange(l.jitter, 0, 24), at + "/jitter", "must be between 0 and 24 semitones");
    // Checked even when jitter is 0, because every voice builds a Wander. The upper limit keeps
    // its phase step far below 1.
    Require(InRange(l.jitterRate, 0, 1000) && l.jitterRate > 0, at + "/jitterRate",
            "must be more than 0 and at most 1000 per second");
    Require(InRange(l.tremoloRate, 0, 1000), at + "/tremoloRate", "must be between 0 and 1000 Hz");
    Require(InRange(l.tremoloDepth, 0, 1), at + "/tremoloDepth", "must be between 0 and 1");
    Require(InRange(l.gain, -16, 16), at + "/gain", "must be between -16 and 16");
    Require(InRange(l.pan, -1, 1), at + "/pan", "must be between -1 and 1");
    Require(InRange(l.start, 0, clipDuration) && l.start < clipDuration, at + "/start",
            "must be at least 0 and before the end of the sound");
    // A duration may run past the end of the clip; RenderVoice shortens it.
    if (l.duration)
        Require(InRange(*l.duration, 0, kMaxDuration) && *l.duration > 0, at + "/duration",
                "must be more than 0 seconds");
    const SoundEnvelope& e = l.envelope;
    Require(InRange(e.attack, 0, kMaxDuration), at + "/envelope/attack", "must be at least 0 seconds");
    Require(InRange(e.decay, 0, kMaxDuration), at + "/envelope/decay", "must be at least 0 seconds");
    Require(InRange(e.sustain, 0, 1), at + "/envelope/sustain", "must be between 0 and 1");
    Require(InRange(e.release, 0, kMaxDuration), at + "/envelope/release", "must be at least 0 seconds");
    Require(InRange(e.curve, 0, 16) && e.curve > 0, at + "/envelope/curve",
            "must be more than 0 and at most 16");
    Require(InRange(l.lowPass, 0, kNyquist), at + "/lowPass", "must be between 0 (off) and 24000 Hz");
    Require(InRange(l.highPass, 0, kNyquist), at + "/highPass", "must be between 0 (off) and 24000 Hz");
    // A sweep multiplies the start cutoff by a power of end / start, so it can't begin at 0, which
    // also means off.
    if (l.lowPassEnd) {
        Require(l.lowPass > 0, at + "/lowPassEnd", "a cutoff sweep needs a lowPass to start from");
        Require(InRange(*l.lowPassEnd, 0, kNyquist) && *l.lowPassEnd > 0, at + "/lowPassEnd",
                "must be more than 0 and at most 24000 Hz");
    }
    if (l.highPassEnd) {
        Require(l.highPass > 0, at + "/highPassEnd", "a cutoff sweep needs a highPass to start from");
        Require(InRange(*l.highPassEnd, 0, kNyquist) && *l.highPassEnd > 0, at + "/highPassEnd",
                "must be more than 0 and at most 24000 Hz");
    }
    Require(InRange(l.lowPassEnvelope, 0, 10), at + "/lowPassEnvelope", "must be between 0 and 10 octaves");
    if (l.lowPassEnvelope > 0)
        Require(l.lowPass > 0, at + "/lowPassEnvelope", "a filter envelope needs a lowPass to open from");
    // Resonance divides in the filter design, hence a lower limit above 0.
    Require(InRange(l.resonance, 0, 30) && l.resonance >= 0.1f, at + "/resonance",
            "must be between 0.1 and 30");
    Require(InRange(l.drive, 0, 100), at + "/drive", "must be between 0 (clean) and 100");
    for (std::size_t i = 0; i < l.notes.size(); ++i) {
        const SoundNote& n = l.notes[i];
        const std::string nat = at + "/notes/" + std::to_string(i);
        Require(InRange(n.time, 0, kMaxDuration), nat + "/time", "must be at least 0 seconds");
        if (n.duration)
            Require(InRange(*n.duration, 0, kMaxDuration) && *n.duration > 0, nat + "/duration",
                    "must be more than 0 seconds");
        Require(InRange(n.semitones, -96, 96), nat + "/semitones", "must be between -96 and 96");
        Require(InRange(n.gain, -16, 16), nat + "/gain", "must be between -16 and 16");
    }
    // The range is checked before the cast and the product below, where a negative count would
    // turn into a huge one.
    Require(l.repeat >= 1 && l.repeat <= 10000, at + "/repeat", "must be between 1 and 10000");
    if (l.repeat > 1)
        Require(InRange(l.repeatEvery, 0, kMaxDuration) && l.repeatEvery > 0, at + "/repeatEvery",
                "a repeated layer needs more than 0 seconds between its copies");
    // A layer without notes counts as one voice: 2 notes repeated 10000 times just pass, 3 do not.
    Require(std::max<std::size_t>(1, l.notes.size()) * static_cast<std::size_t>(l.repeat) <= kMaxLayerVoices,
            at + "/repeat", "notes times repeats must be at most " + std::to_string(kMaxLayerVoices));
}

// The duration comes first because the limits of the crossfade and of each layer's start are
// derived from it.
void Validate(const SoundRecipe& r) {
    Require(InRange(r.duration, 0, kMaxDuration) && r.duration > 0, "/duration",
            "must be more than 0 and at most 120 seconds");
    Require(r.channels == 1 || r.channels == 2, "/channels", "must be 1 or 2");
    Require(InRange(r.gain, -16, 16), "/gain", "must be between -16 and 16");
    if (r.peak) Require(InRange(*r.peak, 0, 1) && *r.peak > 0, "/peak", "must be more than 0 and at most 1");
    Require(InRange(r.loopCrossfade, 0, r.duration / 2), "/loopCrossfade",
            "must be between 0 and half the duration");
    Require(!r.layers.empty(), "/layers", "a recipe needs at least one layer");
    Require(r.layers.size() <= limits::kMaxSoundLayers, "/layers",
            "a recipe has at most " + std::to_string(limits::kMaxSoundLayers) + " layers, this one has " +
                std::to_string(r.layers.size()));
    for (std::size_t i = 0; i < r.layers.size(); ++i)
        ValidateLayer(r.layers[i], r.duration, "/layers/" + std::to_string(i));
    if (r.echo) {
        Require(InRange(r.echo->delay, 0.001f, 5), "/echo/delay", "must be between 0.001 and 5 seconds");
        // Feedback below 1 makes every round of the echo quieter than the last.
        Require(InRange(r.echo->feedback, 0, 0.95f), "/echo/feedback", "must be between 0 and 0.95");
        Require(InRange(r.echo->mix, 0, 1), "/echo/mix", "must be between 0 and 1");
    }
    if (r.reverb) {
        Require(InRange(r.reverb->roomSize, 0, 1), "/reverb/roomSize", "must be between 0 and 1");
        Require(InRange(r.reverb->damping, 0, 1), "/reverb/damping", "must be between 0 and 1");
        Require(InRange(r.reverb->mix, 0, 1), "/reverb/mix", "must be between 0 and 1");
    }
}

// Gives the level, 0 to 1, at `t` seconds into a voice lasting `length` seconds. The release
// scales whatever level the earlier segments reached, so a voice too short for its attack still
// falls to 0: with attack, release and length all 0.1 and a curve of 1, the middle is 0.5 * 0.5 =
// 0.25.
double Envelope(const SoundEnvelope& e, double t, double length) {
    double level;
    // The attack is a straight line whatever the curve; a segment of 0 seconds is skipped, so it
    // never divides.
    if (e.attack > 0 && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        // The segment's end is a float sum: x may pass 1 by a rounding, and a power of a negative is NaN.
        const double x = std::min(1.0, (t - e.attack) / e.decay);
        // With sustain 0.5 and curve 2, halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625,
        // against 0.75 on a straight line.
        level = e.sustain + (1 - e.sustain) * (e.curve == 1 ? 1 - x : std::pow(1 - x, e.curve));
    } else {
        level = e.sustain;
    }
    if (e.release > 0 && t > length - e.release) {
        const double y = std::max(0.0, (length - t) / e.release);
        level *= e.curve == 1 ? y : std::pow(y, e.curve);
    }
    return level;
}

// Piecewise smooth random wander in [-1, 1]: a new target every 1/rate seconds.
class Wander {
public:
    // Holds the voice's noise by reference, so that must outlive it. The first target is drawn
    // here, which makes construction part of the random sequence: moving it changes what a seed
    // sounds like.
    Wander(Noise& noise, double rate) : noise_(noise), step_(rate / kRate), from_(0), to_(noise.Bipolar()) {}
    double Next() {
        // Smoothstep has no slope at either end, so neighbouring segments join without a corner.
        const double s = phase_ * phase_ * (3 - 2 * phase_);
        const double v = from_ + (to_ - from_) * s;
        phase_ += step_;
        // One subtraction is enough, since a step is far below 1.
        if (phase_ >= 1) {
            phase_ -= 1;
            from_ = to_;
            to_ = noise_.Bipolar();
        }
        return v;
    }

private:
    Noise& noise_;
    double step_, phase_ = 0, from_, to_;
};

// The waveform at phase p (0..1), band-limited where it jumps.
double Wave(SoundWave wave, double p, double dt) {
    // Expects p in [0, 1). Only tones come here, so the default case is the triangle.
    switch (wave) {
        case SoundWave::Sine:
            return std::sin(2 * std::numbers::pi * p);
        case SoundWave::Square:
            // The square jumps up at 0 and down at 0.5, so the second correction is subtracted and
            // taken half a cycle on.
            return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(std::fmod(p + 0.5, 1.0), dt);
        case SoundWave::Saw:
            // The saw drops from 1 to -1 as the phase wraps, so its correction is subtracted.
            return 2 * p - 1 - PolyBlep(p, dt);
        default:
            // From -1 at phase 0 to 1 at 0.5 and back; it has corners but no jump, so it needs no
            // correction.
            return 1 - 4 * std::abs(p - 0.5);
    }
}

// One voice of a layer (its notes and repeats already applied) added into `out`.
void RenderVoice(const SoundLayer& l, std::uint64_t seed, std::size_t totalFrames, int channels,
                 std::vector<float>& out) {
    const auto startFrame = static_cast<std::size_t>(std::llround(l.start * kRate));
    // Drops notes and repeats that begin after the end, and keeps the subtraction below from
    // wrapping.
    if (startFrame >= totalFrames) return;
    std::size_t frames = totalFrames - startFrame;
    if (l.duration) frames = std::min(frames, static_cast<std::size_t>(std::llround(*l.duration * kRate)));
    // Taken from the shortened frame count, so the release and the sweeps finish inside the
    // buffer: a voice of 0.5 seconds starting 0.2 before the end is shaped as one of 0.2.
    const double length = static_cast<double>(frames) / kRate;

    Noise noise(seed);
    Wander wander(noise, l.jitterRate);
    Biquad lowPass, highPass;
    double phase = 0, modPhase = 0, pink[7] = {0, 0, 0, 0, 0, 0, 0}, brown = 0;
    const bool tone = IsTone(l.wave);
    const double f0 = l.frequency, f1 = l.frequencyEnd.value_or(l.frequency);
    const double sweep = l.sweepTime.value_or(static_cast<float>(length));
    const double fm0 = l.fmIndex, fm1 = l.fmIndexEnd.value_or(l.fmIndex);
    const double lp0 = l.lowPass, lp1 = l.lowPassEnd.value_or(l.lowPass);
    const double hp0 = l.highPass, hp1 = l.highPassEnd.value_or(l.highPass);
    // The chance of a click at each sample: at 48000 Hz, 48 clicks a second is 0.001.
    const double crackle = l.wave == SoundWave::Crackle ? l.frequency / kRate : 0;
    // Dividing by tanh(drive) maps an input of 1 back to 1, so more drive adds saturation without
    // moving full scale.
    const double driveNorm = l.drive > 0 ? std::tanh(static_cast<double>(l.drive)) : 1;
    // Panning only turns down the far side: 0.5 gives left 0.5 and right 1, the centre 1 for both.
    // Mono ignores the pan.
    const float gainL = channels == 2 ? std::min(1.0f, 1 - l.pan) * l.gain : l.gain;
    const float gainR = std::min(1.0f, 1 + l.pan) * l.gain;

    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double progress = length > 0 ? t / length : 0;
        const double env = Envelope(l.envelope, t, length);
        // The design costs several trigonometric and power calls, so it runs every 16 frames.
        // Frame 0 is one of them, so the filters are set before their first sample.
        if (n % 16 == 0) {
            if (lp0 > 0)
                lowPass.LowPass(lp0 * std::pow(lp1 / lp0, progress) * std::exp2(l.lowPassEnvelope * env),
                                l.resonance);
            if (hp0 > 0) highPass.HighPass(hp0 * std::pow(hp1 / hp0, progress), l.resonance);
        }
        double x = 0;
        if (tone) {
            double semitones = 0;
            if (l.vibratoDepth > 0)
                semitones += l.vibratoDepth * std::sin(2 * std::numbers::pi * l.vibratoRate * t);
            if (l.jitter > 0) semitones += l.jitter * wander.Next();
            double f = f0;
            // Equal times cover equal intervals: 440 to 1760 Hz passes 880 halfway. The min holds
            // the end pitch once the sweep is over.
            if (f1 != f0) f *= std::pow(f1 / f0, sweep > 0 ? std::min(1.0, t / sweep) : 0.0);
            if (semitones != 0) f *= std::exp2(semitones / 12);
            // Keeps the phase step under half a cycle, as PolyBlep needs, however far notes,
            // vibrato and jitter push the pitch.
            f = std::min(f, 0.49 * kRate);
            const double dt = std::min(f / kRate, 0.5);
            double p = phase;
            if (l.fmRatio > 0) {
                const double index = fm0 + (fm1 - fm0) * progress;
                // The depth is in radians and p in cycles, hence the division. The offset goes to
                // a copy, so `phase` itself keeps steady time; floor also wraps negatives, -0.25
                // becoming 0.75.
                p += index * std::sin(2 * std::numbers::pi * modPhase) / (2 * std::numbers::pi);
                p -= std::floor(p);
                // The modulator advances by the carrier's current step, so the ratio between them
                // holds through sweeps and vibrato.
                modPhase += dt * l.fmRatio;
                modPhase -= std::floor(modPhase);
            }
            x = Wave(l.wave, p, dt);
            phase += dt;
            if (phase >= 1) phase -= 1;
        } else if (crackle > 0) {
            // Both numbers are drawn at every sample, click or not, so a change of density doesn't
            // shift the random sequence.
            const double u = (noise.Bipolar() + 1) * 0.5;
            const double height = noise.Bipolar();
            x = u < crackle ? height : 0;
        } else {
            const double w = noise.Bipolar();
            if (l.wave == SoundWave::WhiteNoise) {
                x = w;
            } else if (l.wave == SoundWave::PinkNoise) {
                // Paul Kellet's filter: -3 dB per octave within 0.05 dB above 9 Hz.
                pink[0] = 0.99886 * pink[0] + w * 0.0555179;
                pink[1] = 0.99332 * pink[1] + w * 0.0750759;
                pink[2] = 0.96900 * pink[2] + w * 0.1538520;
                pink[3] = 0.86650 * pink[3] + w * 0.3104856;
                pink[4] = 0.55000 * pink[4] + w * 0.5329522;
                pink[5] = -0.7616 * pink[5] - w * 0.0168980;
                x = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.11;
                // Set after the sum, so this term adds the white noise of the sample before.
                pink[6] = w * 0.115926;
            } else {
                brown = (brown + 0.02 * w) / 1.02;  // leaky integrator: -6 dB per octave
                // The integrator leaves the noise far quieter than its input; the factor makes up
                // for that.
                x = brown * 3.5;
            }
        }
        // The filters run before the envelope, so their ringing fades out with the voice.
        if (lp0 > 0) x = lowPass.Process(x);
        if (hp0 > 0) x = highPass.Process(x);
        x *= env;
        // Starts at full level and dips to 1 - depth: a depth of 0.5 swings between 1 and 0.5.
        if (l.tremoloDepth > 0)
            x *= 1 - l.tremoloDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * l.tremoloRate * t));
        // Coming after the envelope, the saturation eases off as the voice fades.
        if (l.drive > 0) x = std::tanh(l.drive * x) / driveNorm;
        // Samples are interleaved by channel, and voices add to what is already there.
        const std::size_t at = (startFrame + n) * static_cast<std::size_t>(channels);
        if (channels == 2) {
            out[at] += static_cast<float>(x * gainL);
            out[at + 1] += static_cast<float>(x * gainR);
        } else {
            out[at] += static_cast<float>(x * gainL);
        }
    }
}

// A layer as its voices: once, or once per note, each copy repeated.
void RenderLayer(const SoundLayer& l, std::uint64_t seed, std::size_t totalFrames, int channels,
                 std::vector<float>& out) {
    // A scratch copy whose start, duration, pitch and gain are set afresh from `l` for each voice,
    // so nothing builds up from one note to the next.
    SoundLayer voice = l;
    voice.notes.clear();
    // Counts voices across notes and repeats, including those RenderVoice drops, so a voice's
    // noise depends on its place in the layer and not on the length of the clip.
    std::uint64_t serial = 0;
    const auto render = [&](const SoundLayer& v) {
        // Each copy draws its own noise, so repeats are alike but never identical.
        RenderVoice(v, serial == 0 ? seed : seed ^ (0xD1B54A32D192ED03ull * serial), totalFrames, channels,
                    out);
        ++serial;
    };
    for (int r = 0; r < l.repeat; ++r) {
        // Multiplied out rather than added up, so rounding doesn't gather over many repeats: start
        // 0.5, every 0.25, copy 3 begins at 1.25.
        const float start = l.start + static_cast<float>(r) * l.repeatEvery;
        if (l.notes.empty()) {
            voice.start = start;
            render(voice);
            continue;
        }
        for (const SoundNote& note : l.notes) {
            // 12 semitones double the frequency; for Crackle that means twice the clicks.
            const float ratio = std::exp2(note.semitones / 12);
            voice.start = start + note.time;
            // With neither duration set, the note lasts to the end of the buffer.
            voice.duration = note.duration ? note.duration : l.duration;
            voice.frequency = l.frequency * ratio;
            // The target moves with the start, so each note sweeps the same interval.
            if (l.frequencyEnd) voice.frequencyEnd = *l.frequencyEnd * ratio;
            voice.gain = l.gain * note.gain;
            render(voice);
        }
    }
}

// A feedback delay per channel, the echoes added to the dry sound.
void ApplyEcho(const SoundEcho& echo, int channels, std::vector<float>& samples) {
    // At least one frame, as the line can't be empty.
    const auto delay = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(echo.delay * kRate)));
    const auto ch = static_cast<std::size_t>(channels);
    std::vector<float> line(delay * ch, 0.0f);
    std::size_t at = 0;
    // The buffer isn't extended, so echoes past its end are lost.
    for (std::size_t i = 0; i + ch <= samples.size(); i += ch) {
        for (std::size_t c = 0; c < ch; ++c) {
            float& slot = line[at * ch + c];
            const float delayed = slot;
            // The line must take the input before the echo is mixed in below, or the mix would
            // feed back too. A click of 1 with mix 0.3 and feedback 0.35 returns as 0.3, 0.105,
            // 0.037.
            slot = samples[i + c] + delayed * echo.feedback;
            samples[i + c] += delayed * echo.mix;
        }
        at = at + 1 == delay ? 0 : at + 1;
    }
}

// Freeverb's arrangement: eight damped combs in parallel, then four allpasses in series.
class Reverb {
public:
    // The delay lengths are meant for 44100 Hz and scaled to the clip's rate: at 48000 Hz, 1116
    // becomes 1214. `spread` lengthens every line, so two rooms with different spreads don't sound
    // alike.
    Reverb(const SoundReverb& r, int spread) {
        constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr int kAllpasses[4] = {556, 441, 341, 225};
        constexpr double kScale = kRate / 44100.0;
        for (int i = 0; i < 8; ++i) combs_[i].resize(static_cast<std::size_t>((kCombs[i] + spread) * kScale));
        for (int i = 0; i < 4; ++i)
            allpasses_[i].resize(static_cast<std::size_t>((kAllpasses[i] + spread) * kScale));
        // Runs from 0.7 to 0.98, below 1 so the tail dies away even in the largest room.
        feedback_ = 0.7f + 0.28f * r.roomSize;
        damp_ = 0.4f * r.damping;
    }
    float Process(float x) {
        const float in = x * 0.015f;
        float out = 0;
        for (int i = 0; i < 8; ++i) {
            float& slot = combs_[i][combAt_[i]];
            const float y = slot;
            // A one-pole low-pass inside the loop: the highs lose more on each round than the
            // lows.
            store_[i] = y * (1 - damp_) + store_[i] * damp_;
            slot = in + store_[i] * feedback_;
            combAt_[i] = combAt_[i] + 1 == combs_[i].size() ? 0 : combAt_[i] + 1;
            out += y;
        }
        for (int i = 0; i < 4; ++i) {
            float& slot = allpasses_[i][allpassAt_[i]];
            const float buffered = slot;
            // The line is written first, because it needs `out` before the next statement replaces
            // it.
            slot = out + buffered * 0.5f;
            out = buffered - out;
            allpassAt_[i] = allpassAt_[i] + 1 == allpasses_[i].size() ? 0 : allpassAt_[i] + 1;
        }
        return out * 3;
    }

private:
    std::vector<float> combs_[8], allpasses_[4];
    std::size_t combAt_[8] = {}, allpassAt_[4] = {};
    float store_[8] = {};
    float feedback_, damp_;
};

void ApplyReverb(const SoundReverb& r, int channels, std::vector<float>& samples) {
    const auto ch = static_cast<std::size_t>(channels);
    for (std::size_t c = 0; c < ch; ++c) {
        // Each channel gets a room of its own, so the sides don't mix; the second one's lines are
        // longer.
        Reverb room(r, c == 0 ? 0 : 23);
        // The dry part falls only to half: a mix of 0.25 keeps 0.875 of it, a mix of 1 keeps 0.5.
        for (std::size_t i = c; i < samples.size(); i += ch)
            samples[i] = samples[i] * (1 - r.mix * 0.5f) + room.Process(samples[i]) * r.mix;
    }
}

// y[n] = x[n] - x[n-1] + R y[n-1]: a one-pole high-pass at about 10 Hz.
void BlockDc(int channels, std::vector<float>& samples) {
    constexpr double kPole = 1 - 2 * std::numbers::pi * 10 / kRate;
    const auto ch = static_cast<std::size_t>(channels);
    for (std::size_t c = 0; c < ch; ++c) {
        // Fresh history per channel; the first sample passes unchanged, as there is nothing before
        // it to subtract.
        double lastIn = 0, lastOut = 0;
        for (std::size_t i = c; i < samples.size(); i += ch) {
            const double x = samples[i];
            lastOut = x - lastIn + kPole * lastOut;
            lastIn = x;
            samples[i] = static_cast<float>(lastOut);
        }
    }
}

}  // namespace

// Everything after Validate relies on its ranges for buffer sizes and divisions. Echo, reverb and
// DC block run on the longer buffer before the loop blend, so the extra tail they shape is what
// gets folded into the head.
AudioClip AudioClip::FromRecipe(const SoundRecipe& recipe, std::string name) {
    Validate(recipe);
    // A duration under half a frame would round to 0, so one frame is the least.
    const auto frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(recipe.duration * kRate)));
    // These frames are rendered past the end: at 48000 Hz, 2 seconds with a crossfade of 0.25
    // renders 108000 frames and keeps 96000.
    const auto crossfade = static_cast<std::size_t>(std::llround(recipe.loopCrossfade * kRate));
    const std::size_t rendered = frames + crossfade;
    const auto ch = static_cast<std::size_t>(recipe.channels);
    std::vector<float> samples(rendered * ch, 0.0f);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        // Each layer has its own stream, so adding a layer leaves the others as they were.
        const std::uint64_t seed =
            (static_cast<std::uint64_t>(recipe.seed) << 32) ^ (0xA24BAED4963EE407ull * (i + 1));
        RenderLayer(recipe.layers[i], seed, rendered, recipe.channels, samples);
    }
    if (recipe.echo) ApplyEcho(*recipe.echo, recipe.channels, samples);
    if (recipe.reverb) ApplyReverb(*recipe.reverb, recipe.channels, samples);
    if (recipe.dcBlock) BlockDc(recipe.channels, samples);
    // Equal-power blend of the tail into the head: the frame after the last is then the first.
    for (std::size_t i = 0; i < crossfade; ++i) {
        // At i = 0 the weight is all tail, so the head opens with the frame that follows the last
        // one kept. The squares of sin and cos add up to 1, which holds the loudness of unrelated
        // sounds steady across the blend.
        const double w = (static_cast<double>(i) / static_cast<double>(crossfade)) * std::numbers::pi / 2;
        for (std::size_t c = 0; c < ch; ++c) {
            float& head = samples[i * ch + c];
            head = static_cast<float>(head * std::sin(w) + samples[(frames + i) * ch + c] * std::cos(w));
        }
    }
    // Cut only now, as the blend reads the frames beyond the end.
    samples.resize(frames * ch);
    // A loop skips the fade, which would leave a dip at its seam.
    if (crossfade == 0) {
        // A tail cut by the end of a one-shot (a reverb, a long release) would click: fade the last 5 ms.
        const std::size_t fade = std::min<std::size_t>(frames, static_cast<std::size_t>(kRate * 0.005));
        // i counts back from the end, so the last frame is multiplied by 0 and earlier ones by
        // rising fractions.
        for (std::size_t i = 0; i < fade; ++i)
            for (std::size_t c = 0; c < ch; ++c)
                samples[(frames - 1 - i) * ch + c] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // Measured after the gain and over all channels together, so the balance between the sides
    // survives the scaling.
    float peak = 0;
    for (float& s : samples) {
        s *= recipe.gain;
        peak = std::max(peak, std::abs(s));
    }
    // With `peak` set, the size of the gain cancels out: 0.6 aimed at 0.9 is scaled by 1.5.
    // Silence is left alone, as it would divide by 0.
    const float scale = (recipe.peak && peak > 0) ? *recipe.peak / peak : 1.0f;
    // Without a target peak, a mix louder than full scale is cut flat here.
    for (float& s : samples) s = std::clamp(s * scale, -1.0f, 1.0f);
    return AudioClip(std::move(name), recipe.channels, std::move(samples));
}

}  // namespace nw
