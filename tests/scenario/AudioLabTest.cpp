// The audio lab walked as a player walks it: the ambience from the start, the chase music fading in at
// the first volume and out at the second, each heard in the mix.
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "game/presentation/AudioExtendedManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(AudioLab, TheChaseMusicFadesInAndOutAsThePlayerWalksThroughOverTheAmbience) {
    PlayerLab lab(PlayerLab::Options::Scene("audio-lab"));
    ASSERT_TRUE(lab.loaded);
    auto* audio = game::AudioExtendedManager::Instance();
    ASSERT_NE(audio, nullptr);
    const AudioSource& ambience = *audio->FindSound(game::AudioName::BGM_HauntedHospital)->source;
    const AudioSource& chase = *audio->FindSound(game::AudioName::BGM_SusterChase)->source;
    const AudioService& mixer = AudioService::Of(lab.engine);

    lab.Wait(0.5);
    EXPECT_EQ(lab.Logged("Audio: play BGM_HauntedHospital"), 1);
    EXPECT_TRUE(ambience.isPlaying());
    EXPECT_FALSE(chase.isPlaying());
    EXPECT_GT(mixer.lastLevels().rmsLeft, 0.005f) << "the ambience is heard";

    lab.WalkTo(0, 5);
    EXPECT_EQ(lab.Logged("Audio: play BGM_SusterChase fading in"), 1);
    EXPECT_TRUE(chase.isPlaying());
    lab.Wait(2.1);
    EXPECT_EQ(chase.volume, 1.f) << "faded all the way in";

    lab.WalkTo(0, 11);
    EXPECT_EQ(lab.Logged("Audio: stop BGM_SusterChase fading out"), 1);
    lab.Wait(1.2);
    EXPECT_FALSE(chase.isPlaying());
    EXPECT_TRUE(ambience.isPlaying()) << "the ambience goes on";
    EXPECT_EQ(lab.Logged("Data sound tidak ditemukan"), 0);

    lab.WalkTo(0, 3);  // back through: nothing fires again
    EXPECT_EQ(lab.Logged("Audio: play BGM_SusterChase"), 1);
}

}  // namespace
}  // namespace nw::test
