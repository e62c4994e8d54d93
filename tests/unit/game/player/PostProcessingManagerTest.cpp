/*
 * Checks how the post-processing manager writes vignette intensity and focal length into a
 * volume's profile, at once or eased over time. Each test prepares the profile, creates the
 * manager through Make, then runs frames and reads the profile back. The order matters, because
 * the manager records its defaults from the profile at its creation step. The vignette and the
 * depth of field have separate tweens, and a new smooth change replaces the running one of its own
 * kind.
 */
#include "game/player/PostProcessingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

// A global volume with a vignette of 0.3 and a depth of field focused at 4 m through a 50 mm lens.
struct PostProcessingManagerTest : ::testing::Test {
    Engine engine;
    // Needs the engine declared above it, since members are initialized in that order.
    PostProcessVolume& volume = engine.CreateGameObject("Volume").AddComponent<PostProcessVolume>();
    PostProcessingManager* manager = nullptr;
    std::vector<std::string> warnings;

    PostProcessingManagerTest() {
        engine.log.echoToStderr = false;
        // Keeps warnings and anything more severe, so a test can count them and read their text.
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        volume.profile.vignette = Vignette{.intensity = 0.3f};
        volume.profile.depthOfField = DepthOfField{.focusDistance = 4, .focalLength = 50};
    }
    PostProcessingManager& Make() {
        GameObject& object = engine.CreateGameObject("PostProcessingManager");
        // Between BeginCreation and EndCreation the creation step is held back. Without this the
        // manager would look for its defaults before it had a volume.
        engine.BeginCreation();  // configured before its creation step, as content does
        manager = &object.AddComponent<PostProcessingManager>();
        manager->postProcessVolume = volume;
        engine.EndCreation();
        return *manager;
    }
    float vignette() const { return volume.profile.vignette->intensity; }
    float focalLength() const { return volume.profile.depthOfField->focalLength; }
    // Runs 60 frames for a second. Adding 0.5 makes the cast round instead of truncate, so 1.1 s
    // gives 66 frames even if the product falls just short.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(PostProcessingManagerTest, CreationRecordsTheDefaultsAndTheDefaultFocusGoesIntoTheFocalLength) {
    Make();
    EXPECT_FLOAT_EQ(manager->defaultIntensityOfVignette, 0.3f);
    // The recorded 4 is later written into the focal length, so returning to the default gives 4
    // and not the lens's original 50.
    EXPECT_FLOAT_EQ(manager->defaultFocalLenghtDepthOfField, 4) << "the focus distance, not the focal length";
    EXPECT_EQ(manager->vigniteOnFilter(), &*volume.profile.vignette);
    // -1 means that no tween has been started yet.
    EXPECT_EQ(manager->lastvigniteTweenId, -1);
    EXPECT_EQ(manager->lastDepthOfFieldTweenId, -1);

    manager->SetVignetteIntensity(0.75f);
    manager->SetDepthOfFieldIntensity(120);
    EXPECT_FLOAT_EQ(vignette(), 0.75f);
    EXPECT_FLOAT_EQ(focalLength(), 120);
    manager->SetDepthOfFieldIntensityToDefault();
    EXPECT_FLOAT_EQ(focalLength(), 4);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PostProcessingManagerTest, ASmoothVignetteChangeEasesOverItsDurationThenCallsBackOnce) {
    Make().easeType = EaseType::linear;
    int calls = 0;
    manager->SetVignetteSmoothIntensity(0.9f, 2, [&] { ++calls; });
    engine.Step();
    EXPECT_NEAR(vignette(), 0.3f, 0.01f);
    Seconds(1);
    // Linear from 0.3 to 0.9 over 2 s: after 1 s it has covered half of 0.6, which gives 0.6. The
    // tolerance absorbs the extra frame stepped above.
    EXPECT_NEAR(vignette(), 0.6f, 0.01f) << "half way";
    EXPECT_EQ(calls, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(vignette(), 0.9f);
    EXPECT_EQ(calls, 1);
    Seconds(1);
    EXPECT_EQ(calls, 1);

    manager->easeType = EaseType::easeInQuad;
    manager->SetVignetteSmoothIntensityToDefault();  // 1 s back to 0.3
    Seconds(0.5);
    // easeInQuad squares the progress: half way in time is 0.25 of the distance, so 0.9 - 0.6 *
    // 0.25 = 0.75. A linear change would be at 0.6.
    EXPECT_NEAR(vignette(), 0.9f - 0.6f * 0.25f, 0.02f) << "eased by easeType";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(vignette(), 0.3f);
}

TEST_F(PostProcessingManagerTest, TheVignetteWaitsWhilePausedButTheBlurRunsOnRealTime) {
    Make();
    Time::SetTimeScale(0);  // an open phone or an inspection
    manager->SetVignetteSmoothIntensity(1);
    manager->SetDepthOfFieldSmoothIntensityToBlurred();
    // Slightly longer than the default duration of 1 s, so the blur is certain to have finished.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(vignette(), 0.3f);
    EXPECT_FLOAT_EQ(focalLength(), PostProcessingManager::blurValueOfFocalLenghtDepthOfField);
    EXPECT_FLOAT_EQ(focalLength(), 300);

    manager->SetDepthOfFieldSmoothIntensityToDefault();
    Seconds(1.1);
    EXPECT_FLOAT_EQ(focalLength(), 4);
    // The vignette change was held, not dropped: once time runs again it goes from 0.3 to 1.
    Time::SetTimeScale(1);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(vignette(), 1);
}

TEST_F(PostProcessingManagerTest, ASecondSmoothChangeCancelsTheFirstAndStartsWhereItHadGot) {
    Make();
    manager->SetDepthOfFieldSmoothIntensityToBlurred(2);  // 50 -> 300
    Seconds(1);
    const float midway = focalLength();
    // Half of the way from 50 to 300 is 50 + 125 = 175.
    EXPECT_NEAR(midway, 175, 3);
    const int first = manager->lastDepthOfFieldTweenId;

    manager->SetDepthOfFieldSmoothIntensity(100, 1);
    EXPECT_NE(manager->lastDepthOfFieldTweenId, first);
    engine.Step();
    EXPECT_LT(focalLength(), midway) << "the first would have gone on up";
    EXPECT_GT(focalLength(), 100);
    // Long enough for the first change, which had 1 s left, to have ended at 300 if it were still
    // running.
    Seconds(2);
    EXPECT_FLOAT_EQ(focalLength(), 100) << "and the first never writes again";

    int calls = 0;
    manager->SetVignetteSmoothIntensity(0.8f, [&] { ++calls; });
    Seconds(0.5);
    // Replaces the first change half way through its 1 s. The wait that follows passes the moment
    // at which the first would have called back.
    manager->SetVignetteSmoothIntensity(0.1f, 0.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(vignette(), 0.1f);
    EXPECT_EQ(calls, 0) << "a cancelled change does not call back";
}

TEST_F(PostProcessingManagerTest, WithoutAVolumeOrAnOverrideItSaysSoOnceAndChangesNothing) {
    // Must come before Make, because the missing override is noticed and reported at the creation
    // step.
    volume.profile.depthOfField.reset();
    Make();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("depth of field"), std::string::npos) << warnings[0];
    manager->SetDepthOfFieldSmoothIntensityToBlurred();
    manager->SetDepthOfFieldIntensityToDefault();
    Seconds(1.1);
    // The calls must not create the override they failed to find.
    EXPECT_FALSE(volume.profile.depthOfField.has_value());

    int calls = 0;
    // With the volume gone the writes are dropped without another warning. The profile is still
    // read through the fixture's own reference, so it can be seen to stay at 0.3.
    manager->postProcessVolume = nullptr;
    manager->SetVignetteIntensity(1);
    manager->SetVignetteSmoothIntensity(1, 0.5f, [&] { ++calls; });
    Seconds(1);
    EXPECT_FLOAT_EQ(vignette(), 0.3f);
    EXPECT_EQ(calls, 1) << "whoever waits on the change is still told it is over";
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace nw::game
