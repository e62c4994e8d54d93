// Sources in the null backend: levels, 3D distance and panning, one-shots, looping, pitch, stop, and
// the headless frame clock.
#include <cmath>

#include "tests/unit/engine/audio/AudioTestHelpers.h"

namespace nw::audio_test {
namespace {

// Drives audio sources by mixing exact numbers of frames at 48000 per second, then checks the
// samples, levels, play state and time that result. Constant clips make loudness readable as a
// single number, and ramp clips make a sample reveal the clip position it came from. Most tests
// mix by hand through the fixture; the frame clock tests at the end let engine frames do the
// mixing. Gain changes and stops are smoothed over the start of a block, so tests let the sound
// settle before measuring the next case.
TEST_F(AudioTest, TwoDSourcesPlayAtTheirVolumeOnBothSides) {
    AudioSource& mono = MakeSource(ConstantClip(0.5f, 48000));
    mono.volume = 0.8f;
    mono.Play();
    AudioLevels l = Mix(480);
    EXPECT_NEAR(l.peakLeft, 0.4f, 1e-6f);
    EXPECT_NEAR(l.peakRight, 0.4f, 1e-6f);
    // RMS equal to the peak means that all 480 frames are at 0.4 (0.5 x 0.8), with no fade-in.
    EXPECT_NEAR(l.rmsLeft, 0.4f, 1e-6f) << "a new sound starts at its level";
    mono.Stop();
    Settled();

    MakeSource(StereoClip(0.3f, -0.6f, 48000)).Play();
    const std::span<const float> block = audio.MixBlock(480);
    EXPECT_NEAR(block[0], 0.3f, 1e-6f) << "a 2D stereo clip keeps its sides";
    EXPECT_NEAR(block[1], -0.6f, 1e-6f);
}

TEST_F(AudioTest, ThreeDSourcesFollowTheirDistanceCurve) {
    MakeListener();
    struct Case {
        std::vector<AudioRolloffPoint> curve;
        float maxDistance, distance, gain;
    };
    // The gain falls from 1 at 2 m to 0.2 at 10 m, so 6 m, halfway, gives 0.6. Past the last point
    // the value holds: 14 m still gives 0.2. An empty curve falls in a straight line to 0 at
    // maxDistance, so 5 m of 10 gives 0.5.
    const std::vector<AudioRolloffPoint> custom = {{0, 1}, {2, 1}, {10, 0.2f}};
    const std::vector<Case> cases = {
        {{}, 10, 0, 1},       {{}, 10, 5, 0.5f},     {{}, 10, 10, 0},        {{}, 10, 25, 0},
        {custom, 15, 1, 1},   {custom, 15, 6, 0.6f}, {custom, 15, 10, 0.2f}, {custom, 15, 14, 0.2f},
        {custom, 4, 8, 0.8f},  // clamped to maxDistance 4: the curve's value at 4 m
    };
    for (const Case& c : cases) {
        AudioSource& s = MakeSource(ConstantClip(0.5f, 48000), Vector3(0, 0, c.distance), 1);
        s.rolloffCurve = c.curve;
        s.maxDistance = c.maxDistance;
        s.Play();
        const AudioLevels l = Mix(480);
        EXPECT_NEAR(l.peakLeft, 0.5f * c.gain, 1e-5f) << c.distance << " m, max " << c.maxDistance;
        EXPECT_NEAR(l.peakRight, l.peakLeft, 1e-6f) << "dead ahead is centred";
        EXPECT_NEAR(s.DistanceGain(c.distance), c.gain, 1e-6f);
        // The sources of earlier cases stay in the scene, so each is stopped and its fade mixed
        // away before the next is measured.
        s.Stop();
        Settled();
    }
}

TEST_F(AudioTest, ThreeDSourcesPanAlongTheListenersRightVector) {
    struct Case {
        const char* what;
        Quaternion listenerRotation;
        Vector3 sourcePosition;
        float blend, left, right;
    };
    // At (2, 0, 2) the direction has a right component of sqrt(0.5), about 0.707. The far side
    // loses that much and keeps about 0.293, while the near side stays at 1.
    const float diagonal = 1 - std::sqrt(0.5f);
    // Panning turns down the side facing away and never boosts the near one, so a centred source
    // is at full level on both sides. Blend mixes that with the unpanned level: at 0.5 a source
    // hard right has 0.5 x 0 + 0.5 x 1 = 0.5 on the left.
    const std::vector<Case> cases = {
        {"to the right", math::Identity(), {3, 0, 0}, 1, 0, 1},
        {"to the left", math::Identity(), {-3, 0, 0}, 1, 1, 0},
        {"ahead and to the right", math::Identity(), {2, 0, 2}, 1, diagonal, 1},
        {"behind", math::Identity(), {0, 0, -3}, 1, 1, 1},
        {"turned round, +X is on the left", math::Euler(0, 180, 0), {3, 0, 0}, 1, 1, 0},
        {"turned right, +X is ahead", math::Euler(0, 90, 0), {3, 0, 0}, 1, 1, 1},
        {"half 2D", math::Identity(), {3, 0, 0}, 0.5f, 0.5f, 1},
        {"fully 2D ignores position", math::Identity(), {3, 0, 0}, 0, 1, 1},
    };
    AudioListener& listener = MakeListener();
    for (const Case& c : cases) {
        listener.transform().SetRotation(c.listenerRotation);
        AudioSource& s = MakeSource(ConstantClip(0.5f, 48000), c.sourcePosition, c.blend);
        s.rolloffCurve = {{0, 1}, {100, 1}};  // no attenuation: panning only
        s.Play();
        const AudioLevels l = Mix(480);
        EXPECT_NEAR(l.peakLeft, 0.5f * c.left, 1e-4f) << c.what;
        EXPECT_NEAR(l.peakRight, 0.5f * c.right, 1e-4f) << c.what;
        s.Stop();
        Settled();
    }
}

TEST_F(AudioTest, APositionChangeIsHeardFromTheNextBlock) {
    MakeListener();
    AudioSource& s = MakeSource(ConstantClip(0.5f, 48000), Vector3(3, 0, 0), 1);
    s.rolloffCurve = {{0, 1}, {100, 1}};
    s.Play();
    EXPECT_NEAR(Mix(480).peakLeft, 0, 1e-6f);
    s.transform().SetPosition(Vector3(-3, 0, 0));
    // Measured once settled, because the block right after the move still glides from the old side
    // to the new one.
    const AudioLevels l = Settled();
    EXPECT_NEAR(l.peakLeft, 0.5f, 1e-5f);
    EXPECT_NEAR(l.peakRight, 0, 1e-5f);
}

TEST_F(AudioTest, AOneShotLayersOverTheRunningPlayWithoutCuttingIt) {
    AudioSource& s = MakeSource(ConstantClip(0.25f, 48000));
    s.loop = true;
    s.Play();
    // 4800 frames at 48000 per second is the 0.1 s expected below.
    Mix(4800);
    const double before = s.time();
    EXPECT_NEAR(before, 0.1, 1e-6);

    // Volume scale times clip level: 0.5 x 0.5 = 0.25. This shot lasts 2400 frames and the next
    // one 4800, so they end at different points.
    s.PlayOneShot(ConstantClip(0.5f, 2400), 0.5f);
    s.PlayOneShot(ConstantClip(0.1f, 4800));
    AudioLevels l = Mix(480);
    EXPECT_NEAR(l.peakLeft, 0.25f + 0.25f + 0.1f, 1e-5f) << "the play and both shots sound together";
    EXPECT_NEAR(s.time(), before + 0.01, 1e-6) << "the running play was not restarted";

    // 480 + 1920 = 2400 frames, exactly the short shot's length, which leaves 0.25 + 0.1.
    Mix(1920);  // the short shot is over
    l = Mix(480);
    EXPECT_NEAR(l.peakLeft, 0.35f, 1e-5f);
    // Brings the total since the shots began to 5280 frames, past the 4800 of the longer one.
    Mix(2400);
    l = Mix(480);
    EXPECT_NEAR(l.peakLeft, 0.25f, 1e-5f) << "back to the play alone";
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.activeVoiceCount(), 1) << "finished shots give their voices back";
}

TEST_F(AudioTest, AOneShotAloneCountsAsPlayingUntilItEnds) {
    AudioSource& s = MakeSource(ConstantClip(0.5f, 48000));
    EXPECT_FALSE(s.isPlaying());
    // 960 frames, so the shot ends exactly with the second block of 480.
    s.PlayOneShot(ConstantClip(0.5f, 960));
    EXPECT_TRUE(s.isPlaying()) << "playing as soon as it is asked";
    EXPECT_EQ(s.time(), 0) << "time is that of the clip play, which is not running";
    Mix(480);
    EXPECT_TRUE(s.isPlaying());
    Mix(480);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ANonLoopingClipEndsAndALoopingOneWraps) {
    AudioSource& once = MakeSource(ConstantClip(0.5f, 4800));
    once.Play();
    // Stops one frame short of the end, so that an off-by-one in the ending shows up on either
    // side.
    Mix(4799);
    EXPECT_TRUE(once.isPlaying());
    Mix(1);
    EXPECT_FALSE(once.isPlaying()) << "ends with its last frame";
    EXPECT_EQ(once.time(), 0);
    EXPECT_EQ(Mix(480).peakLeft, 0);

    AudioSource& looped = MakeSource(RampClip(4800));
    looped.loop = true;
    looped.Play();
    // 7200 frames is one and a half times the 4800-frame clip, which puts the position at frame
    // 2400.
    Mix(7200);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 2400.0 / 48000, 1e-6) << "wrapped to the middle";
    const std::span<const float> next = audio.MixBlock(4);
    EXPECT_NEAR(next[0], 0.5f, 1e-6f) << "the frame after 1.5 loops is the clip's middle";
    EXPECT_NEAR(next[2], 2401.0f / 4800, 1e-6f);
}

TEST_F(AudioTest, PitchScalesTheRateAndDuration) {
    AudioSource& fast = MakeSource(RampClip(4800));
    fast.pitch = 2;
    fast.Play();
    const std::span<const float> first = audio.MixBlock(4);
    // Index 2 is the left sample of output frame 1, which reads clip frame 2; index 6 is output
    // frame 3, reading clip frame 6.
    EXPECT_NEAR(first[2], 2.0f / 4800, 1e-6f) << "every other frame";
    EXPECT_NEAR(first[6], 6.0f / 4800, 1e-6f);
    // With the 4 frames above this makes 2399, one short of the end; time counts clip seconds, so
    // it advances at twice the output rate.
    Mix(2396 - 1);
    EXPECT_TRUE(fast.isPlaying());
    EXPECT_NEAR(fast.time(), 2 * 2399.0 / 48000, 1e-6);
    Mix(1);
    EXPECT_FALSE(fast.isPlaying()) << "pitch 2 halves the duration: 4800 frames in 2400";

    AudioSource& slow = MakeSource(RampClip(4800));
    slow.pitch = 0.5f;
    slow.Play();
    const std::span<const float> half = audio.MixBlock(2);
    // Output frame 1 falls at clip position 0.5, halfway between ramp values 0 and 1/4800.
    EXPECT_NEAR(half[2], 0.5f / 4800, 1e-6f) << "between frames, interpolated";
    // 2 + 9597 = 9599 frames; half speed stretches 4800 clip frames to 9600, so one more ends it.
    Mix(9597);
    EXPECT_TRUE(slow.isPlaying());
    Mix(1);
    EXPECT_FALSE(slow.isPlaying());
}

TEST_F(AudioTest, StopFadesWithinABlockAndSilences) {
    AudioSource& s = MakeSource(ConstantClip(0.5f, 48000));
    s.Play();
    // Stop must end the clip play and the one-shot together, so the fade starts from 0.5 + 0.25 =
    // 0.75.
    s.PlayOneShot(ConstantClip(0.25f, 48000));
    Mix(480);
    s.Stop();
    EXPECT_FALSE(s.isPlaying()) << "stopped at once for the game";
    EXPECT_EQ(s.time(), 0);
    const std::span<const float> fade = audio.MixBlock(1024);
    EXPECT_NEAR(fade[0], 0.75f, 0.01f) << "fades from where it was";
    EXPECT_EQ(fade[2 * 511], 0.0f);
    // The fade takes its first step on frame 0, giving 511/512 of the level, and so reaches
    // exactly 0 on frame 511.
    EXPECT_NEAR(audio.lastLevels().peakLeft, 0.75f * 511 / 512, 1e-6f) << "the first frame is the loudest";
    for (int f = 511; f < 1024; ++f) ASSERT_EQ(fade[2 * f], 0.0f) << "silent after the first chunk";
    EXPECT_EQ(Mix(480).peakLeft, 0);
    EXPECT_EQ(audio.activeVoiceCount(), 0);
}

TEST_F(AudioTest, PlayRestartsAndATimeSetWhileStoppedIsWhereItStarts) {
    AudioSource& s = MakeSource(RampClip(4800));
    s.Play();
    Mix(1000);
    s.Play();
    // The ramp was near 1000/4800, about 0.21, so a sample of 0 shows both the restart and that
    // the earlier run is not still heard underneath.
    EXPECT_NEAR(audio.MixBlock(1)[0], 0.0f, 1e-6f) << "from the beginning again";
    s.Stop();
    s.SetTime(0.05);
    EXPECT_NEAR(s.time(), 0.05, 1e-9);
    s.Play();
    Mix(512);  // the stopped play's fade is done
    EXPECT_NEAR(s.time(), 0.05 + 512.0 / 48000, 1e-6);
    s.SetTime(0.01);
    EXPECT_NEAR(s.time(), 0.01, 1e-9) << "seeks the running play";
    Mix(512);
    // 0.01 s is clip frame 480; after 512 more frames the next sample is frame 992 of the ramp.
    EXPECT_NEAR(audio.MixBlock(1)[0], (480.0f + 512) / 4800, 1e-5f);
}

TEST_F(AudioTest, MuteSilencesButTimeRunsOn) {
    AudioSource& s = MakeSource(ConstantClip(0.5f, 48000));
    s.mute = true;
    s.Play();
    // Mute acts on the level alone: the voice keeps advancing, so unmuting picks the sound up
    // where it would have been.
    EXPECT_EQ(Mix(4800).peakLeft, 0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1, 1e-6);
    s.mute = false;
    EXPECT_NEAR(Settled().peakLeft, 0.5f, 1e-6f);
}

TEST_F(AudioTest, PlayOnAwakeDisablingAndDestroying) {
    GameObject& go = engine.CreateGameObject("Radio");
    // Made inactive first so that the clip is already set when activation triggers playOnAwake.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = ConstantClip(0.5f, 48000);
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake plays when the object comes alive";
    EXPECT_NEAR(Mix(480).peakLeft, 0.5f, 1e-6f);

    go.SetActive(false);
    EXPECT_FALSE(s.isPlaying()) << "deactivating stops it";
    // The refused call leaves nothing pending; the play after reactivation comes from playOnAwake,
    // which is still on.
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "an inactive source does not play";
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());

    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // With this off, enabling the component again must not start it, unlike the reactivation
    // above.
    s.playOnAwake = false;
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());

    s.Play();
    s.PlayOneShot(ConstantClip(0.25f, 48000));
    Settled();
    // The source goes with its object, so s must not be used after the step; the remaining checks
    // ask the audio service instead.
    engine.Destroy(&go);
    engine.Step();
    EXPECT_EQ(Settled().peakLeft, 0) << "a destroyed object's sounds stop";
    EXPECT_EQ(audio.activeVoiceCount(), 0);
}

TEST_F(AudioTest, TheMostRecentlyEnabledListenerHears) {
    AudioListener& first = MakeListener(Vector3(0), math::Identity());
    // Both listeners stand at the origin and differ in facing alone, so the side on which the
    // source at +X is heard tells which one is active.
    AudioListener& second = MakeListener(Vector3(0), math::Euler(0, 180, 0));
    EXPECT_EQ(audio.activeListener(), &second);
    AudioSource& s = MakeSource(ConstantClip(0.5f, 48000), Vector3(3, 0, 0), 1);
    // A single point gives gain 1 at any distance, so panning alone decides the levels.
    s.rolloffCurve = {{0, 1}};
    s.Play();
    EXPECT_NEAR(Mix(480).peakRight, 0, 1e-6f) << "heard by the turned listener: on its left";
    second.SetEnabled(false);
    EXPECT_EQ(audio.activeListener(), &first);
    // With the first listener back in charge the source is on the right, so the left side falls
    // silent.
    EXPECT_NEAR(Settled().peakLeft, 0, 1e-6f);
}

TEST_F(AudioTest, VoicesRunOutWithOneWarningAndComeBack) {
    int warnings = 0;
    engine.log.Subscribe([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    AudioSource& s = MakeSource(ConstantClip(0.001f, 480));
    // Voices are taken when the shot is requested, not when it is mixed, so the pool fills within
    // this loop. The last ten requests find none free and share a single warning.
    for (int i = 0; i < AudioService::kMaxVoices + 10; ++i) s.PlayOneShot(s.clip);
    EXPECT_EQ(audio.activeVoiceCount(), AudioService::kMaxVoices);
    EXPECT_EQ(warnings, 1);
    // The shots are 480 frames long, so this one block finishes them all and frees their voices.
    Mix(480);
    EXPECT_EQ(audio.activeVoiceCount(), 0);
    s.PlayOneShot(s.clip);
    EXPECT_TRUE(s.isPlaying());
}

// The headless run: each frame of dt seconds mixes dt x 48000 frames, fractions carried over.
TEST(AudioFrameClockTest, FramesDriveTheNullBackendExactly) {
    struct Case {
        double dt;
        int frames;
        std::uint64_t mixed;
    };
    // 0.016667 s is 800.016 frames, so 600 steps come to 480009.6 and 480009 are mixed; dropping
    // the fraction at each step would give 480000. The other two come out whole: 800 x 60 and 960
    // x 7.
    for (const Case c : {Case{1.0 / 60, 60, 48000}, Case{0.016667, 600, 480009}, Case{0.02, 7, 6720}}) {
        // A fresh engine per case, so that mixedFrames counts from zero.
        EngineOptions options;
        options.fixedFrameDelta = c.dt;
        Engine engine(options);
        AudioService& audio = engine.AddService<AudioService>(engine);
        engine.RunFrames(c.frames);
        EXPECT_EQ(audio.mixedFrames(), c.mixed) << c.dt;
    }
}

TEST(AudioFrameClockTest, AHalfSecondClipEndsAfterThirtyFramesAtSixtyPerSecond) {
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>(engine);
    auto& s = engine.CreateGameObject("Bell").AddComponent<AudioSource>();
    // 24000 frames at 800 per engine frame last exactly 30 frames, so the clip still sounds after
    // 29.
    s.clip = ConstantClip(0.5f, 24000);
    s.Play();
    engine.RunFrames(29);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(audio.lastLevels().peakLeft, 0.5f, 1e-6f);
    engine.RunFrames(1);
    EXPECT_FALSE(s.isPlaying());

    Time::SetTimeScale(0);
    const std::uint64_t before = audio.mixedFrames();
    engine.RunFrames(6);
    // Six frames of 800 are mixed although game time stands still.
    EXPECT_EQ(audio.mixedFrames(), before + 4800) << "sound runs on unscaled time, also while paused";
}

}  // namespace
}  // namespace nw::audio_test
