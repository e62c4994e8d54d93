// Mixing allocates nothing: 64 3D voices, one-shots started every frame, sources moving.
#include <gtest/gtest.h>

#include "tests/unit/engine/audio/AudioTestHelpers.h"
#include "tests/unit/engine/support/AllocationCounter.h"

namespace nw::audio_test {
namespace {

// Starts 64 looping 3D voices, runs five frames, then counts the allocations made over 120 further
// frames and expects none. The uncounted frames come first so that setup and first-use work stays
// out of the number. The counted frames still start one-shots, move sources and change a mixer
// parameter, so those paths are held to zero too.
TEST(AudioAllocationTest, MixingFrameToFrameAllocatesNothing) {
    if (!test::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>(engine);
    engine.CreateGameObject("Camera").AddComponent<AudioListener>();
    const AudioClipRef loop = RampClip(48000), step = ConstantClip(0.1f, 900);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto& s = engine.CreateGameObject("Voice").AddComponent<AudioSource>();
        s.transform().SetPosition(Vector3(static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)));
        s.clip = loop;
        s.loop = true;
        s.spatialBlend = 1;
        s.pitch = 0.8f + 0.01f * static_cast<float>(i);
        s.rolloffCurve = {{0, 1}, {4, 0.5f}, {15, 0}};
        s.outputGroup = i % 2 ? AudioMixerGroup::SFX : AudioMixerGroup::BGM;
        s.Play();
        sources.push_back(&s);
    }
    engine.RunFrames(5);
    long allocations = 0;
    {
        test::AllocationCounter counter;
        for (int frame = 0; frame < 120; ++frame) {
            // 120 frames over 64 sources: the first 56 get two shots, the other eight get one.
            AudioSource& s = *sources[static_cast<std::size_t>(frame % 64)];
            s.PlayOneShot(step, 0.5f);
            s.transform().Translate(Vector3(0.01f, 0, 0));
            audio.mixer().SetFloat("FocusBGM", -static_cast<float>(frame % 50));
            engine.Step();
        }
        // Read inside the counter's scope and before the assertions, so that their own work is not
        // counted.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // Zero allocations would prove little if nothing had been mixed, so some sound must have come
    // out.
    EXPECT_GT(audio.lastLevels().peakLeft, 0);
}

}  // namespace
}  // namespace nw::audio_test
