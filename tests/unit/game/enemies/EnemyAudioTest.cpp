// The enemies' animation-event sounds.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

// Fires the animation-event callbacks by hand and checks which audio sources end up playing. Each
// test fills the clip lists first, runs one frame, and only then reads the sources, since that
// frame is where the controller gets the chance to set them up. With a single clip in each list
// there is nothing to choose between, so a clip's name shows which list a source played from.
AudioClipRef Clip(const char* name) {
    return std::make_shared<AudioClip>(name, 1, std::vector<float>(48000, 0.2f));
}

class EnemyAudioTest : public EnemyFixture {};

TEST_F(EnemyAudioTest, EachFootstepOfThePatientAlsoDragsTheInfusionStand) {
    auto& audio = engine.CreateGameObject("Pasien").AddComponent<PasienAudioController>();
    audio.walkClips = {Clip("step")};
    audio.draggingClips = {Clip("drag")};
    Frames(1);
    ASSERT_TRUE(audio.walkSource && audio.draggingSource);
    // Were both references one source, it could hold only one clip at a time, and the "step" and
    // "drag" checks below could not both pass.
    EXPECT_NE(audio.walkSource.Get(), audio.draggingSource.Get());

    audio.WalkAnimatorCallback();
    EXPECT_TRUE(audio.walkSource->isPlaying());
    EXPECT_EQ(audio.walkSource->clip->name(), "step");
    EXPECT_TRUE(audio.draggingSource->isPlaying());
    EXPECT_EQ(audio.draggingSource->clip->name(), "drag");
}

TEST_F(EnemyAudioTest, TheNurseHasAVoiceButNoFootstepsOfHerOwn) {
    auto& audio = engine.CreateGameObject("Suster").AddComponent<SusterSiskaAudioController>();
    audio.laughClips = {Clip("laugh")};
    audio.walkClips = {Clip("step")};
    Frames(1);
    EXPECT_FALSE(audio.walkSource);
    audio.WalkAnimatorCallback();  // no source from the template: silent, not a crash
    audio.ScreamAnimatorCallback();
    EXPECT_TRUE(audio.voiceSource->isPlaying());
    audio.TeleportAnimatorCallback();  // no etcSource on this figure
}

}  // namespace
}  // namespace nw::game::test
