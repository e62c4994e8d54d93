// Decibel parameters of the mixer, and what they do to the mixed signal.
#include <cmath>

#include "tests/unit/engine/audio/AudioTestHelpers.h"

namespace nw::audio_test {
namespace {

// Checks the mixer in two stages: first its decibel arithmetic and named parameters on their own,
// then their effect on sound mixed from a playing source. The level tests set parameters on the
// fixture's audio service, mix blocks and compare peak and RMS with the clip's level times the
// expected gain. A parameter reads back at once, while the sound moves to it over the first 512
// frames of the next block.
TEST(AudioMixerTest, DecibelsConvertToAmplitude) {
    struct Case {
        float decibels, gain;
    };
    for (const Case c : {Case{0, 1}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-6.0206f, 0.5f}, Case{20, 10},
                         Case{-50, 0.0031623f}, Case{-80, 0}, Case{-200, 0}}) {
        // The tolerance is relative, so small gains are checked as strictly as large ones; the
        // added 1e-7 keeps it above zero when the expected gain is 0.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-4f + 1e-7f)
            << c.decibels << " dB";
        // Silence has no way back: -80 and -200 dB both give gain 0, so the round trip is checked
        // for positive gains.
        if (c.gain > 0) {
            EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.decibels, 1e-3f);
        }
    }
    EXPECT_EQ(AudioMixer::GainToDecibels(0), -80);
}

TEST(AudioMixerTest, ExposesAVolumeParameterPerGroupAndFocusBGM) {
    AudioMixer mixer;
    for (std::string_view name : {"master", "SFX", "BGM", "Voice", "FocusBGM"}) {
        EXPECT_EQ(mixer.GetFloat(name), 0.0f) << name;
        EXPECT_TRUE(mixer.SetFloat(name, -12.5f)) << name;
        EXPECT_EQ(mixer.GetFloat(name), -12.5f) << name;
        EXPECT_TRUE(mixer.ClearFloat(name));
        EXPECT_EQ(mixer.GetFloat(name), 0.0f);
    }
    EXPECT_FALSE(mixer.SetFloat("Music", -10)) << "only exposed parameters exist";
    EXPECT_FALSE(mixer.GetFloat("sfx").has_value()) << "names are case-sensitive";
    mixer.SetFloat("SFX", -20);
    // The refused value must also leave the old one standing, hence the read of -20 that follows.
    EXPECT_FALSE(mixer.SetFloat("SFX", std::nanf(""))) << "a value that is not a number is refused";
    EXPECT_EQ(mixer.GetFloat("SFX"), -20.0f);
    mixer.SetFloat("BGM", 45);
    EXPECT_EQ(mixer.GetFloat("BGM"), 20.0f) << "clamped to +20 dB";
    mixer.SetFloat("BGM", -300);
    EXPECT_EQ(mixer.GetFloat("BGM"), -80.0f);
    EXPECT_EQ(mixer.GroupGain(AudioMixerGroup::BGM), 0.0f) << "-80 dB is silence";
}

class MixerLevelTest : public AudioTest {};

// A 0.5 constant clip through each group under parameter settings: the heard level is 0.5 x the gains
// of the source's group and of master.
TEST_F(MixerLevelTest, GroupAndMasterDecibelsMultiply) {
    struct Case {
        const char* what;
        AudioMixerGroup group;
        std::vector<std::pair<const char*, float>> parameters;
        // Product of the gains on the source's path, for example master at -6.0206 dB (0.5) times
        // SFX at -20 dB (0.1) gives 0.05.
        float factor;
    };
    const std::vector<Case> cases = {
        {"-20 dB on SFX is a tenth", AudioMixerGroup::SFX, {{"SFX", -20}}, 0.1f},
        {"SFX leaves BGM alone", AudioMixerGroup::BGM, {{"SFX", -20}}, 1},
        {"master and group multiply", AudioMixerGroup::SFX, {{"master", -6.0206f}, {"SFX", -20}}, 0.05f},
        {"master alone", AudioMixerGroup::Voice, {{"master", -20}}, 0.1f},
        {"Voice group", AudioMixerGroup::Voice, {{"Voice", -40}}, 0.01f},
        {"FocusBGM ducks music", AudioMixerGroup::BGM, {{"FocusBGM", -50}}, 0.0031623f},
        {"FocusBGM adds to the BGM volume", AudioMixerGroup::BGM, {{"BGM", -20}, {"FocusBGM", -20}}, 0.01f},
        {"FocusBGM leaves SFX alone", AudioMixerGroup::SFX, {{"FocusBGM", -50}}, 1},
        {"a source on master skips the groups", AudioMixerGroup::master, {{"SFX", -20}, {"BGM", -20}}, 1},
        {"+6 dB boosts", AudioMixerGroup::SFX, {{"SFX", 6.0206f}}, 2},
    };
    // A constant signal has equal peak and RMS, so one expected value serves both checks. At 0.25
    // even the +6 dB case peaks at 0.5, within full scale.
    AudioSource& source = MakeSource(ConstantClip(0.25f, 48000));
    source.loop = true;
    source.Play();
    for (const Case& c : cases) {
        // The source and mixer are shared by the cases, so settings left from the previous one
        // would multiply into this one.
        for (std::string_view name : AudioMixer::ParameterNames()) audio.mixer().ClearFloat(name);
        for (const auto& [name, db] : c.parameters) ASSERT_TRUE(audio.mixer().SetFloat(name, db));
        source.outputGroup = c.group;
        const AudioLevels l = Settled();
        EXPECT_NEAR(l.peakLeft, 0.25f * c.factor, 0.25f * c.factor * 1e-4f) << c.what;
        EXPECT_NEAR(l.rmsRight, 0.25f * c.factor, 0.25f * c.factor * 1e-4f) << c.what;
    }
}

TEST_F(MixerLevelTest, AChangeIsHeardFromTheNextBlockRampedAcrossItsFirstChunk) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 48000));
    source.outputGroup = AudioMixerGroup::SFX;
    source.loop = true;
    source.Play();
    Settled();
    audio.mixer().SetFloat("SFX", -20);
    EXPECT_EQ(audio.mixer().GetFloat("SFX"), -20.0f) << "reads back at once";
    EXPECT_NEAR(audio.lastBlock()[0], 0.5f, 1e-6f) << "the block already mixed is untouched";

    // Samples are interleaved left and right, so ramp[2 * f] is the left sample of frame f. The
    // 1024 frames cover two chunks of 512: the first carries the ramp, the second must hold
    // steady.
    const std::span<const float> ramp = audio.MixBlock(1024);
    EXPECT_NEAR(ramp[0], 0.5f, 0.01f) << "starts from the old level: no click";
    // Frame 511 is the last of the first chunk: 0.5 at -20 dB is 0.05.
    EXPECT_NEAR(ramp[2 * 511], 0.05f, 1e-5f) << "reaches the new level at the end of the first chunk";
    for (int f = 1; f < 512; ++f) ASSERT_LE(ramp[2 * f], ramp[2 * (f - 1)]) << "a smooth, monotonic ramp";
    for (int f = 512; f < 1024; ++f) ASSERT_NEAR(ramp[2 * f], 0.05f, 1e-6f);
    EXPECT_NEAR(Mix(480).peakRight, 0.05f, 1e-6f);
}

}  // namespace
}  // namespace nw::audio_test
