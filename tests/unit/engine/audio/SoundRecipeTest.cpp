// Synthesizing clips from recipes: repeatable, the right length, the layers doing what they say, and
// values out of range named by where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace nw {
namespace {

// Synthesizes recipes with AudioClip::FromRecipe and measures the samples: RMS for level, rising
// zero crossings for pitch, and exact equality where two clips must agree. Footfall supplies a
// valid recipe with noise in layer 0 and a pitched tone in layer 1, and OneTone a plain single
// layer, from which tests change a few fields at a time. Clips run at 48000 frames a second, so
// frame 4800 is 0.1 s. The last test spoils a fresh Footfall once per case and expects an error
// that points at the spoiled place.
SoundRecipe Footfall() {
    SoundRecipe r;
    r.duration = 0.25f;
    r.seed = 7;
    SoundLayer noise;
    noise.wave = SoundWave::PinkNoise;
    noise.gain = 0.5f;
    noise.lowPass = 2000;
    noise.envelope = {0.01f, 0.1f, 0.3f, 0.05f, 2};
    SoundLayer tone;
    tone.wave = SoundWave::Saw;
    tone.frequency = 220;
    tone.frequencyEnd = 110;
    tone.vibratoRate = 5;
    tone.vibratoDepth = 0.3f;
    tone.jitter = 1;
    tone.gain = 0.3f;
    r.layers = {noise, tone};
    return r;
}

// Fields not set here keep their defaults, so a test that changes one afterwards sees the effect
// of that one.
SoundRecipe OneTone(SoundWave wave, float frequency, float duration = 1) {
    SoundRecipe r;
    r.duration = duration;
    SoundLayer l;
    l.wave = wave;
    l.frequency = frequency;
    r.layers = {l};
    return r;
}

// Covers samples [from, to) and needs `to` greater than `from`, since it divides by their
// difference. Summing in double keeps tens of thousands of small squares from losing precision. A
// full-scale sine gives sqrt(0.5), about 0.707.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Counts steps from below zero to zero or above, one for each cycle of a simple wave. A wave that
// starts at zero and rises has no sample before it to cross from, so 1000 cycles may count as 999;
// the tolerances in the tests leave room for that.
int RisingZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SoundRecipeTest, TheSameSeedGivesTheSameSoundOfTheRightLength) {
    const SoundRecipe recipe = Footfall();
    const AudioClip a = AudioClip::FromRecipe(recipe, "footfall");
    const AudioClip b = AudioClip::FromRecipe(recipe);
    EXPECT_EQ(a.name(), "footfall");
    EXPECT_EQ(a.samples(), b.samples()) << "repeatable";
    EXPECT_EQ(a.frameCount(), 12000u);
    EXPECT_EQ(a.channels(), 1);
    const auto [lo, hi] = std::minmax_element(a.samples().begin(), a.samples().end());
    EXPECT_GE(*lo, -1.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi, 0.05f) << "not silent";

    // Only the seed differs from `recipe`, so any difference in the samples comes from it.
    SoundRecipe reseeded = recipe;
    reseeded.seed = 8;
    EXPECT_NE(AudioClip::FromRecipe(reseeded).samples(), a.samples()) << "the seed changes the noise";

    SoundRecipe stereo = recipe;
    stereo.channels = 2;
    const AudioClip s = AudioClip::FromRecipe(stereo);
    EXPECT_EQ(s.channels(), 2);
    EXPECT_EQ(s.frameCount(), 12000u);

    // 0.0333 s is 1598.4 frames, which gives 1598. The 1 ms case is shorter than the noise layer's
    // 10 ms attack and must still synthesize.
    for (const auto& [duration, frames] :
         std::vector<std::pair<float, std::size_t>>{{0.001f, 48}, {1.5f, 72000}, {0.0333f, 1598}}) {
        SoundRecipe r = recipe;
        r.duration = duration;
        EXPECT_EQ(AudioClip::FromRecipe(r).frameCount(), frames) << duration << " s";
    }
}

TEST(SoundRecipeTest, LayersShapeTheSound) {
    const AudioClip sine = AudioClip::FromRecipe(OneTone(SoundWave::Sine, 1000));
    EXPECT_NEAR(RisingZeroCrossings(sine.samples(), 0, 48000), 1000, 2) << "1000 Hz is 1000 cycles a second";
    // Measured from 0.1 s to 0.9 s, away from both ends of the clip, where a fade would lower the
    // result.
    EXPECT_NEAR(Rms(sine.samples(), 4800, 43200), std::sqrt(0.5f), 0.01f);

    SoundRecipe sweep = OneTone(SoundWave::Square, 200);
    sweep.layers[0].frequencyEnd = 800;
    const AudioClip swept = AudioClip::FromRecipe(sweep);
    // A steady 200 Hz would give 20 cycles in this 0.1 s window and a steady 800 Hz would give 80
    // in the last one. The pitch keeps rising inside both, so the expected counts lie a little
    // further in, at 21 and 76.
    EXPECT_NEAR(RisingZeroCrossings(swept.samples(), 0, 4800), 21, 3) << "starts near 200 Hz";
    EXPECT_NEAR(RisingZeroCrossings(swept.samples(), 43200, 48000), 76, 4) << "ends near 800 Hz";

    SoundRecipe filtered = OneTone(SoundWave::Sine, 4000);
    filtered.layers[0].lowPass = 200;
    EXPECT_LT(Rms(AudioClip::FromRecipe(filtered).samples(), 4800, 43200), 0.01f)
        << "4 kHz through a 200 Hz low-pass";
    // The low-pass has to be switched off again, or it would still silence the 4 kHz tone and the
    // high-pass check would fail for the wrong reason.
    filtered.layers[0].lowPass = 0;
    filtered.layers[0].highPass = 200;
    EXPECT_GT(Rms(AudioClip::FromRecipe(filtered).samples(), 4800, 43200), 0.69f) << "passes a high-pass";

    SoundRecipe swell = OneTone(SoundWave::Triangle, 300);
    // A 0.1 s attack, no decay, full sustain and a 0.2 s release. The first and last 10 ms are
    // compared with 0.2 s to 0.3 s, which lies in the sustain; a straight attack gets no higher
    // than a tenth of full level in its first 10 ms.
    swell.layers[0].envelope = {0.1f, 0, 1, 0.2f, 1};
    const AudioClip env = AudioClip::FromRecipe(swell);
    EXPECT_LT(Rms(env.samples(), 0, 480), 0.1f * Rms(env.samples(), 9600, 14400)) << "the attack rises";
    EXPECT_LT(Rms(env.samples(), 47520, 48000), 0.1f * Rms(env.samples(), 9600, 14400))
        << "the release falls";

    SoundRecipe loud = Footfall();
    loud.peak = 0.5f;
    const AudioClip normalised = AudioClip::FromRecipe(loud);
    // Compared by magnitude, because the largest excursion may be a negative sample.
    const float peak =
        std::abs(*std::max_element(normalised.samples().begin(), normalised.samples().end(),
                                   [](float x, float y) { return std::abs(x) < std::abs(y); }));
    EXPECT_NEAR(peak, 0.5f, 1e-6f);

    SoundRecipe panned = OneTone(SoundWave::Sine, 500, 0.1f);
    panned.channels = 2;
    panned.layers[0].pan = -1;
    const AudioClip left = AudioClip::FromRecipe(panned);
    float right = 0, leftPeak = 0;
    for (std::size_t f = 0; f < left.frameCount(); ++f) {
        leftPeak = std::max(leftPeak, std::abs(left.Sample(f, 0)));
        right = std::max(right, std::abs(left.Sample(f, 1)));
    }
    // The left side must keep nearly full level while the right is exactly zero, so even a faint
    // leak across fails.
    EXPECT_GT(leftPeak, 0.9f);
    EXPECT_EQ(right, 0.0f) << "panned hard left";

    // A looping clip's head is the crossfade of its tail's continuation into it: frame 0 is what would
    // have followed the last frame, and from the end of the crossfade on nothing changed.
    SoundRecipe longer = OneTone(SoundWave::BrownNoise, 1, 0.55f);
    longer.layers[0].lowPass = 300;
    SoundRecipe looping = longer;
    looping.duration = 0.5f;
    looping.loopCrossfade = 0.05f;
    // 0.55 s is the loop's 0.5 s plus its 0.05 s crossfade, so `straight` holds what comes after
    // the loop's last frame: frames 24000 to 26399. Both recipes share seed and layers, which is
    // why samples can be compared for equality. Frame 2400 is the first one after the crossfade.
    const AudioClip straight = AudioClip::FromRecipe(longer);
    const AudioClip loop = AudioClip::FromRecipe(looping);
    EXPECT_EQ(loop.frameCount(), 24000u) << "the crossfade does not add length";
    EXPECT_EQ(loop.samples()[0], straight.samples()[24000]);
    EXPECT_EQ(loop.samples()[23999], straight.samples()[23999]);
    EXPECT_EQ(loop.samples()[2400], straight.samples()[2400]);
}

// Energy of [from, to) seconds of a mono clip.
float WindowRms(const AudioClip& c, double from, double to) {
    // Seconds are cut down to whole frames, so a bound may land one frame early; the note windows
    // below stay at least 10 ms inside their notes or gaps.
    return Rms(c.samples(), static_cast<std::size_t>(from * 48000), static_cast<std::size_t>(to * 48000));
}

TEST(SoundRecipeTest, NotesRepeatsSweepsAndEffectsPlaceTheSoundInTime) {
    // Three short notes an octave apart, the pattern played twice a second apart.
    SoundRecipe tune = OneTone(SoundWave::Sine, 220, 2);
    // Switched off so that the gaps can be held to 1e-6: a DC blocker is a filter, and its
    // response can outlast the note.
    tune.dcBlock = false;
    SoundLayer& l = tune.layers[0];
    l.duration = 0.2f;
    // A note gives its start, its own duration if any, semitones above the layer's frequency, and
    // gain. The first two fall back to the layer's 0.2 s. 12 semitones double 220 Hz to 440 Hz,
    // and 24 make it 880 Hz.
    l.notes = {{0, std::nullopt, 0, 1}, {0.3f, std::nullopt, 12, 1}, {0.6f, 0.1f, 24, 0.5f}};
    l.repeat = 2;
    l.repeatEvery = 1;
    const AudioClip c = AudioClip::FromRecipe(tune);
    // Both passes of the pattern get the same checks, the second one a second later. Each pitch
    // window is 0.16 s long, so the first note should show about 35 cycles and the second about
    // 70.
    for (double at : {0.0, 1.0}) {
        EXPECT_NEAR(RisingZeroCrossings(c.samples(), static_cast<std::size_t>((at + 0.02) * 48000),
                                        static_cast<std::size_t>((at + 0.18) * 48000)),
                    0.16 * 220, 2);
        EXPECT_NEAR(RisingZeroCrossings(c.samples(), static_cast<std::size_t>((at + 0.32) * 48000),
                                        static_cast<std::size_t>((at + 0.48) * 48000)),
                    0.16 * 440, 2)
            << "an octave up";
        EXPECT_NEAR(WindowRms(c, at + 0.61, at + 0.69), 0.5f * std::sqrt(0.5f), 0.03f) << "its own gain";
        EXPECT_LT(WindowRms(c, at + 0.71, at + 0.99), 1e-6f) << "silent between the notes";
    }

    // A sweep that takes 0.1 s, then holds its end.
    SoundRecipe drop = OneTone(SoundWave::Sine, 800, 1);
    drop.layers[0].frequencyEnd = 100;
    drop.layers[0].sweepTime = 0.1f;
    // Frames 9600 to 48000 are 0.8 s, entirely after the sweep, so a held 100 Hz gives 80 cycles.
    // A sweep spread over the whole second would give more.
    EXPECT_NEAR(RisingZeroCrossings(AudioClip::FromRecipe(drop).samples(), 9600, 48000), 80, 2);

    // An echo repeats a click after its delay; a reverb leaves a tail after the sound ends.
    SoundRecipe click = OneTone(SoundWave::WhiteNoise, 1, 1);
    click.layers[0].duration = 0.01f;
    // The delay is 0.25 s and the feedback 0.5. The click itself can only return at 0.25 s; what
    // is heard at 0.50 s has been through the echo twice.
    click.echo = SoundEcho{0.25f, 0.5f, 0.5f};
    const AudioClip echoed = AudioClip::FromRecipe(click);
    EXPECT_GT(WindowRms(echoed, 0.25, 0.26), 0.1f);
    EXPECT_GT(WindowRms(echoed, 0.50, 0.51), 0.05f) << "fed back";
    EXPECT_LT(WindowRms(echoed, 0.1, 0.2), 1e-4f) << "nothing between the click and its echo";
    // The echo must go first: its repeat at 0.25 s falls inside the window below and would pass
    // the check without any reverb.
    click.echo.reset();
    click.reverb = SoundReverb{};
    EXPECT_GT(WindowRms(AudioClip::FromRecipe(click), 0.1, 0.3), 1e-3f);

    // No offset survives the DC blocker, and an envelope never turns into NaN at a segment's end (a
    // decay whose float sum rounds below the time it is tested at).
    SoundRecipe bell = OneTone(SoundWave::Sine, 1318.5f, 1.6f);
    bell.layers[0].fmRatio = 3.5f;
    bell.layers[0].fmIndex = 2.5f;
    bell.layers[0].envelope = {0.001f, 1.4f, 0, 0.1f, 2.5f};
    SoundLayer offset;
    offset.wave = SoundWave::Square;
    // Half a cycle at 0.2 Hz lasts 2.5 s, longer than the 1.6 s clip, so the square never changes
    // sign.
    offset.frequency = 0.2f;  // a half-second step of +1: an offset
    offset.gain = 0.3f;
    bell.layers.push_back(offset);
    const AudioClip b = AudioClip::FromRecipe(bell);
    double sum = 0;
    for (float s : b.samples()) {
        // ASSERT stops at the first bad sample instead of reporting up to 76800 of them.
        ASSERT_TRUE(std::isfinite(s));
        sum += s;
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(b.samples().size())), 0.01);
    EXPECT_EQ(b.samples().back(), 0.0f) << "a one-shot ends in silence";
}

TEST(SoundRecipeTest, AValueOutOfRangeIsNamedByItsPlace) {
    struct Case {
        std::function<void(SoundRecipe&)> spoil;
        const char* pointer;
    };
    // Several cases lean on the rest of Footfall: a start of 0.25 equals its duration, and
    // lowPassEnd is set on layer 1, which has no low-pass. A repeat of 3 is reported at
    // repeatEvery, the field left unset. 30000 Hz is above half the 48 kHz sample rate.
    const std::vector<Case> cases = {
        {[](SoundRecipe& r) { r.duration = 0; }, "/duration"},
        {[](SoundRecipe& r) { r.duration = 500; }, "/duration"},
        {[](SoundRecipe& r) { r.channels = 3; }, "/channels"},
        {[](SoundRecipe& r) { r.layers.clear(); }, "/layers"},
        {[](SoundRecipe& r) { r.peak = 0; }, "/peak"},
        {[](SoundRecipe& r) { r.loopCrossfade = 0.2f; }, "/loopCrossfade"},
        {[](SoundRecipe& r) { r.layers[1].frequency = -5; }, "/layers/1/frequency"},
        {[](SoundRecipe& r) { r.layers[1].frequencyEnd = 0; }, "/layers/1/frequencyEnd"},
        {[](SoundRecipe& r) { r.layers[0].start = 0.25f; }, "/layers/0/start"},
        {[](SoundRecipe& r) { r.layers[0].duration = -1; }, "/layers/0/duration"},
        {[](SoundRecipe& r) { r.layers[0].envelope.sustain = 2; }, "/layers/0/envelope/sustain"},
        {[](SoundRecipe& r) { r.layers[0].envelope.attack = std::nanf(""); }, "/layers/0/envelope/attack"},
        {[](SoundRecipe& r) { r.layers[0].lowPass = 30000; }, "/layers/0/lowPass"},
        {[](SoundRecipe& r) { r.layers[1].lowPassEnd = 100; }, "/layers/1/lowPassEnd"},
        {[](SoundRecipe& r) { r.layers[0].resonance = 0; }, "/layers/0/resonance"},
        {[](SoundRecipe& r) { r.layers[0].pan = 2; }, "/layers/0/pan"},
        {[](SoundRecipe& r) { r.layers[0].tremoloDepth = 1.5f; }, "/layers/0/tremoloDepth"},
        {[](SoundRecipe& r) { r.layers[1].sweepTime = 0; }, "/layers/1/sweepTime"},
        {[](SoundRecipe& r) { r.layers[1].fmIndex = -1; }, "/layers/1/fmIndex"},
        {[](SoundRecipe& r) { r.layers[1].lowPassEnvelope = 2; }, "/layers/1/lowPassEnvelope"},
        {[](SoundRecipe& r) {
             // An explicit duration of zero is refused, whereas std::nullopt is valid and takes
             // the layer's.
             r.layers[0].notes = {{0, 0.0f, 0, 1}};
         },
         "/layers/0/notes/0/duration"},
        {[](SoundRecipe& r) { r.layers[0].repeat = 3; }, "/layers/0/repeatEvery"},
        {[](SoundRecipe& r) { r.layers[0].repeat = 0; }, "/layers/0/repeat"},
        {[](SoundRecipe& r) {
             // With a feedback of 1.2 each repeat would be louder than the one before, so the echo
             // would grow without end.
             r.echo = SoundEcho{0.2f, 1.2f, 0.3f};
         },
         "/echo/feedback"},
        {[](SoundRecipe& r) {
             r.reverb = SoundReverb{0.5f, 0.5f, 2};
         },
         "/reverb/mix"},
        {[](SoundRecipe& r) {
             // Crackle does use its frequency, unlike the pink noise in this layer, which is
             // accepted with -5 at the end of this test.
             r.layers[0].wave = SoundWave::Crackle;
             r.layers[0].frequency = 0;
         },
         "/layers/0/frequency"},
    };
    for (const Case& c : cases) {
        // A new recipe for each case, so that an earlier fault cannot be the one reported.
        SoundRecipe r = Footfall();
        c.spoil(r);
        try {
            (void)AudioClip::FromRecipe(r);
            ADD_FAILURE() << "accepted a bad " << c.pointer;
        } catch (const SoundRecipeError& e) {
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_FALSE(e.reason().empty());
        }
    }
    SoundRecipe noise = Footfall();
    noise.layers[0].frequency = -5;
    EXPECT_NO_THROW((void)AudioClip::FromRecipe(noise)) << "a noise layer has no frequency to check";
}

}  // namespace
}  // namespace nw
