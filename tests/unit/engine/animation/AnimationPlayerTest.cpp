// The simple clip player: a clip file played once or in a loop, its poses between keys, its length.
#include "engine/animation/AnimationPlayer.h"

#include <gmock/gmock.h>

#include "engine/animation/AnimationAssets.h"
#include "tests/unit/engine/animation/AnimationTestKit.h"

namespace nw::animtest {
namespace {

using ::testing::ElementsAre;

// One second: the bottle slides 2 m along x while turning 270 degrees (the long way, as written), its
// cap disappears at half time and grows back to full size; a sound at 0.5 s and one at the very end.
constexpr const char* kMixing = R"({"type": "AnimationClip", "name": "Mixing", "length": 1,
    "curves": [
        {"path": "Bottle", "property": "LocalPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
        {"path": "Bottle", "property": "LocalRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 270, 0]}]},
        {"path": "Bottle/Cap", "property": "Active", "keys": [{"time": 0, "active": true}, {"time": 0.5, "active": false}]},
        {"path": "Bottle/Cap", "property": "LocalScale", "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.75, "value": [1, 1, 1]}]}],
    "events": [{"time": 0.5, "call": "Probe.A"}, {"time": 1, "call": "Probe.B"}]})";

class AnimationPlayerTest : public AnimationFixture {
protected:
    AnimationPlayerTest() {
        Write("animations/mixing.json", kMixing);
        GameObject& go = engine.CreateGameObject("Lab");
        bottle = &engine.CreateGameObject("Bottle", &go.transform()).transform();
        cap = &engine.CreateGameObject("Cap", &bottle->transform()).transform();
        go.AddComponent<Probe>();
        player = &go.AddComponent<AnimationPlayer>();
        player->clip = "animations/mixing.json";
    }
    Transform* bottle = nullptr;
    Transform* cap = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, PlaysOnceThroughItsKeysAndStopsAtItsEnd) {
    EXPECT_FLOAT_EQ(player->length(), 1.0f) << "known before it plays";
    player->Play();
    struct Row {
        int frame;  // the frame after Play: f is (f - 1) / 60 s into the clip
        float x, yaw, capScale;
        bool capActive, playing;
    };
    const Row rows[] = {
        {1, 0.0f, 0, 0, true, true},  // held before the cap's first key
        {16, 0.5f, 67.5f, 0, true, true},
        {31, 1.0f, 135, 0, false, true},  // the cap's step at exactly 0.5 s
        {46, 1.5f, 202.5f, 1, false, true},
        {61, 2.0f, 270, 1, false, false},  // the last step: last pose, then stopped
        {70, 2.0f, 270, 1, false, false},
    };
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            engine.Step();
            ++frame;
        }
        EXPECT_NEAR(bottle->localPosition().x, row.x, 1e-4) << "frame " << frame;
        EXPECT_NEAR(math::Angle(bottle->localRotation(), math::Euler(0, row.yaw, 0)), 0, 0.05)
            << "frame " << frame;
        EXPECT_NEAR(cap->localScale().x, row.capScale, 1e-4) << "frame " << frame;
        EXPECT_EQ(cap->gameObject().activeSelf(), row.capActive) << "frame " << frame;
        EXPECT_EQ(player->isPlaying(), row.playing) << "frame " << frame;
    }
    EXPECT_THAT(CallLog(), ElementsAre("Lab.A@31", "Lab.B@61"));
}

TEST_F(AnimationPlayerTest, ALoopingClipPlaysOnUntilStoppedAndPlayRestarts) {
    auto looping = std::make_shared<AnimationClip>(*LoadAnimationClip("animations/mixing.json"));
    looping->loop = true;
    player->SetClip(looping);
    player->Play();
    engine.RunFrames(121);  // two laps
    EXPECT_TRUE(player->isPlaying());
    EXPECT_THAT(CallLog(), ElementsAre("Lab.A@31", "Lab.B@61", "Lab.A@91", "Lab.B@121"));
    player->Stop();
    engine.RunFrames(10);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
    player->Play();
    engine.RunFrames(31);
    EXPECT_EQ(CallLog().back(), "Lab.A@162") << "Play starts again from 0";
}

TEST_F(AnimationPlayerTest, ABrokenClipFileIsReportedWithItsPlace) {
    Write("animations/bad.json", R"({"type": "AnimationClip", "length": 1,
        "curves": [{"path": "Bottle//Cap", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    EXPECT_EQ(ErrorOf([&] { LoadAnimationClip("animations/bad.json"); }),
              "content/animations/bad.json: /curves/0/path: bad child path \"Bottle//Cap\"");
    Write("animations/late.json", R"({"type": "AnimationClip", "length": 1,
        "curves": [{"path": "Bottle", "property": "Active", "keys": [{"time": 2, "active": true}]}]})");
    EXPECT_EQ(ErrorOf([&] { LoadAnimationClip("animations/late.json"); }),
              "content/animations/late.json: /curves/0/keys/0/time: the key lies after the clip's length");
}

}  // namespace
}  // namespace nw::animtest
