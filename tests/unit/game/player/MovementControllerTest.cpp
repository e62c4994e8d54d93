// Walking, running and stamina, the three movement states, looking by drags, the field of view and
// the vignette, driven through the input service as a player's fingers and keys would.
#include "game/player/MovementController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/InputService.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/InputManager.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/states/MovementBaseState.h"
#include "game/presentation/AudioExtendedManager.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"
#include "tests/unit/game/player/SiblingTestKit.h"

namespace nw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSecond = 60;  // frames

// The constructor builds what the player relies on, and MakePlayer is a separate call so that a
// test can first store the pips and the sensitivity that the player reads as it starts.
class MovementTest : public ::testing::Test {
protected:
    MovementTest() {
        content::RegisterEngineTypes();
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
        engine.AddService<PreferencesStore>();  // in memory
        prefs = &engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        engine.CreateGameObject("AudioExtendedManager").AddComponent<AudioExtendedManager>();
        engine.CreateGameObject("InputManager").AddComponent<InputManager>();
        GameObject& post = engine.CreateGameObject("PostProcessing");
        volume = &post.AddComponent<PostProcessVolume>();
        // The profile's vignette may be absent, and the tests read its intensity through it, so it
        // is given a value here.
        volume->profile.vignette = Vignette{};
        post.AddComponent<PostProcessingManager>().postProcessVolume = volume;
        // A hall big enough to run across.
        physics_test::MakeBox(engine, "floor", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
        input.EnableTouchTracking();
    }

    // The player at the south end of the hall facing north (+Z), after its first frame.
    MovementController& MakePlayer() {
        GameObject& go = engine.CreateGameObject("Player");
        // Kept inactive until the camera, animator and stamina bar are assigned, so that the
        // controller starts with all of them in place.
        go.SetActive(false);
        // The floor's top is at 0, so the body starts just above it and not inside it. From -150
        // there are 350 m of floor ahead.
        go.transform().SetPosition(Vector3(0, 0.01f, -150));
        go.AddComponent<CharacterBody>().SetCenter(Vector3(0, 1, 0));
        GameObject& cameraObject = engine.CreateGameObject("Main Camera", &go.transform());
        cameraObject.transform().SetLocalPosition(Vector3(0, 1.6f, 0));
        camera = &cameraObject.AddComponent<Camera>();
        animator =
            &test::AddAnimator(go, {test::Float("Move"), test::Bool("Disable"), test::Bool("Injured")});
        auto& m = go.AddComponent<MovementController>();
        m.playerCameraTransform = &cameraObject.transform();
        m.characterAnimator = animator;
        m.staminaImage = &test::AddElement<ui::Image>(engine, "Stamina");
        go.SetActive(true);
        engine.Step();
        movement = &m;
        return m;
    }

    void Frames(int count) { engine.RunFrames(count); }
    // The event is only queued; the key counts as down or up from the next step on.
    void Key(const char* key, bool down) { input.QueueEvent(KeyEvent{key, down}); }
    Vector3 Position() const { return movement->transform().position(); }
    // Metres per second over the next `frames` frames.
    Vector3 Velocity(int frames) {
        // This is the average over the whole stretch, so a test first lets a change of input take
        // effect if it wants a steady speed.
        const Vector3 from = Position();
        Frames(frames);
        return (Position() - from) / static_cast<float>(frames * kFrame);
    }
    float Now() const { return static_cast<float>(Time::time()); }
    float Yaw() const { return movement->transform().localEulerAngles().y; }
    // Each phase gets a step of its own, so the controller sees a touch begin, move and end in
    // separate frames. After the last step no drag is left.
    void Drag(int id, Vector2 from, Vector2 to) {
        input.QueueEvent(TouchEvent{id, TouchPhase::Began, from});
        engine.Step();
        input.QueueEvent(TouchEvent{id, TouchPhase::Moved, to});
        engine.Step();
        input.QueueEvent(TouchEvent{id, TouchPhase::Ended, to});
        engine.Step();
    }

    Engine engine;
    test::LogLines log{engine};
    InputService& input = engine.AddService<InputService>(engine);
    std::unique_ptr<content::ContentLibrary> library;
    PlayerPrefsManager* prefs = nullptr;
    PostProcessVolume* volume = nullptr;
    Camera* camera = nullptr;
    Animator* animator = nullptr;
    MovementController* movement = nullptr;
};

TEST_F(MovementTest, CreationTakesTheBodyTheCameraAndAFootstepSource) {
    MovementController& m = MakePlayer();
    EXPECT_EQ(m.characterController, m.GetComponent<CharacterBody>());
    EXPECT_EQ(m.playerCamera, camera);
    ASSERT_NE(m.source, nullptr);
    EXPECT_EQ(&m.source->gameObject(), &m.gameObject());
    EXPECT_EQ(m.currentState(), m.movementEnableState());
    EXPECT_EQ(m.stamina, 100);
    EXPECT_EQ(m.maximumStamina, 100);
    EXPECT_FLOAT_EQ(m.sensitivity, 2 + 6 * 0.8f) << "the stored default sensitivity";

    m.stepLeft = std::make_shared<const AudioClip>("step", 1, std::vector<float>(4800, 0.1f));
    m.StepLeftAnimatorCallback();
    m.StepRightAnimatorCallback();  // no clip: nothing, quietly
    EXPECT_TRUE(m.source->isPlaying());
}

TEST_F(MovementTest, StaminaAndSensitivityComeFromTheSaveStore) {
    prefs->SetInt(IntPrefsEnum::PlayerData_Ability_Stamina_Pip, 2);
    prefs->SetFloat(FloatPrefsEnum::Settings_Control_Camera_Sensitivity, 0.5f);
    MovementController& m = MakePlayer();
    EXPECT_EQ(m.maximumStamina, 120);
    // The first frame already regains 15 / 60, so the value is 100.25.
    EXPECT_NEAR(m.stamina, 100 + 15 * kFrame, 1e-4f) << "a player with pips starts at 100, below the ceiling";
    EXPECT_FLOAT_EQ(m.sensitivity, 5);
    // The missing 20 take about 1.3 s at 15 a second, so two seconds run well into the ceiling.
    Frames(2 * kSecond);
    EXPECT_EQ(m.stamina, 120) << "walking regains up to the ceiling and no further";

    // The store's reader replaces an out-of-range sensitivity with its default (0.8), so the range
    // ends map to the minimum and maximum and anything beyond them to the default's 6.8.
    for (auto [stored, expected] :
         {std::pair{0.f, 2.f}, {1.f, 8.f}, {0.25f, 3.5f}, {-3.f, 6.8f}, {7.f, 6.8f}}) {
        prefs->SetFloat(FloatPrefsEnum::Settings_Control_Camera_Sensitivity, stored);
        // A changed setting reaches a running player through this call, which maps the stored 0 to
        // 1 onto 2 to 8: 0.25 gives 2 + 6 * 0.25 = 3.5.
        m.SetSensitivity();
        EXPECT_FLOAT_EQ(m.sensitivity, expected) << stored;
    }
}

// What the body does this frame for a stick value, with and without "Running" held, at full stamina.
TEST_F(MovementTest, WalkingFollowsTheStickAndRunningAlwaysGoesForward) {
    // Running adds 2 to the walking speed of 3 and sets the forward part to full whatever the
    // stick says. The sideways part is kept and the sum is not shortened, so the last case moves
    // at 7.07 m/s. Move is the speed divided by 5: 0.6 walking, 1 running, 1.4142 there.
    struct Case {
        Vector2 stick;
        bool running;
        Vector3 velocity;
        float move;
    };
    MovementController& m = MakePlayer();
    for (const Case& c : {Case{{0, 1}, false, {0, 0, 3}, 0.6f}, Case{{1, 0}, false, {3, 0, 0}, 0.6f},
                          Case{{0, 0}, false, {0, 0, 0}, 0}, Case{{0, 0}, true, {0, 0, 5}, 1},
                          Case{{0, -1}, true, {0, 0, 5}, 1}, Case{{-1, 0}, true, {-5, 0, 5}, 1.4142f}}) {
        // Every case starts full, so that the running ones do not wear the stamina down together.
        m.stamina = 100;
        input.SetOnScreenJoystick(c.stick);
        Key("shift", c.running);
        // Lets the new stick and key values take hold before the measurement begins.
        Frames(2);
        const Vector3 v = Velocity(30);
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f) << c.stick.x << "," << c.stick.y << " running " << c.running;
        EXPECT_NEAR(v.z, c.velocity.z, 0.05f) << c.stick.x << "," << c.stick.y << " running " << c.running;
        EXPECT_NEAR(animator->GetFloat("Move"), c.move, 1e-3f);
        EXPECT_EQ(m.modifierSpeed, c.running ? 2 : 0);
    }
}

TEST_F(MovementTest, RunningLastsFiveSecondsThenThePlayerWalksExhaustedForThreeAndAHalf) {
    MovementController& m = MakePlayer();
    Key("shift", true);
    // The key press is taken up in this step, so the clock below starts with the run.
    engine.Step();
    const float runStart = Now();
    EXPECT_NEAR(Velocity(kSecond).z, 5, 0.05f);
    while (log.Count("Voice_HeavyBreathing") == 0 && Now() < runStart + 6) engine.Step();
    ASSERT_EQ(log.Count("Voice_HeavyBreathing"), 1);
    // The controller notes the moment it ran out. The wait, the regain and the return to running
    // are all timed from here.
    const float exhausted = m.lastRunningTime;
    EXPECT_NEAR(exhausted - runStart, 5, 2 * kFrame) << "100 stamina at 20 a second";
    EXPECT_EQ(m.stamina, 0);

    // Still holding "Running": forward at walking speed, no stamina back for 2 s.
    EXPECT_NEAR(Velocity(kSecond).z, 3, 0.05f);
    while (Now() < exhausted + 1.95f) engine.Step();
    // Read at 1.95 s, just before the two seconds without regain are over.
    EXPECT_EQ(m.stamina, 0);
    EXPECT_EQ(camera->fieldOfView < 61, true) << "the view narrows back while exhausted";
    // Then 15 a second for the remaining 1.5 s, still at walking speed.
    EXPECT_NEAR(Velocity(kSecond).z, 3, 0.05f);
    while (Now() < exhausted + 3.45f) engine.Step();
    // Regain began at 2 s, so 1.45 s of it have passed: about 21.75. The tolerance is two frames
    // of 0.25 each.
    EXPECT_NEAR(m.stamina, 15 * 1.45f, 0.5f);
    EXPECT_EQ(log.Count("Voice_HeavyBreathing"), 1) << "the breath plays once";
    // Running again.
    Frames(6);
    // The six frames above carry the time past 3.5 s. The key was held throughout, so running
    // returns without a new press.
    EXPECT_NEAR(Velocity(30).z, 5, 0.05f);
    EXPECT_GT(camera->fieldOfView, 70);
}

TEST_F(MovementTest, OnlyTheNormalStateWaitsAfterExhaustion) {
    struct Case {
        void (MovementController::*enter)();
        float after;  // stamina 1 s after running out
    };
    MovementController& m = MakePlayer();
    // The two zeros differ in cause: the normal state is still in its two-second wait, while the
    // injured state does not regain at all. The disabled state starts at once and has 15 after a
    // second.
    for (const Case& c : {Case{&MovementController::EnableMovementState, 0},
                          Case{&MovementController::DisableMovementState, 15},
                          Case{&MovementController::InjuredMovementState, 0}}) {
        (m.*c.enter)();
        // Writing both fields puts the player where a full run would have left it, without running
        // for five seconds in each case.
        m.stamina = 0;
        m.lastRunningTime = Now();
        Frames(kSecond);
        EXPECT_NEAR(m.stamina, c.after, 0.1f);
    }
}

TEST_F(MovementTest, DisabledTheBodyStandsAndTheViewSnapsBack) {
    MovementController& m = MakePlayer();
    input.SetOnScreenJoystick({0, 1});
    Key("shift", true);
    Frames(kSecond);
    ASSERT_GT(camera->fieldOfView, 70);
    m.DisableMovementState();
    EXPECT_EQ(m.currentState(), m.movementDisableState());
    EXPECT_EQ(camera->fieldOfView, 60) << "at once";
    EXPECT_EQ(m.modifierSpeed, 0);
    EXPECT_TRUE(animator->GetBool("Disable"));
    // The stick and the key are both still held, so it is the state that stops the body. Enabling
    // it below gives 5 m/s again with no new input.
    EXPECT_NEAR(glm::length(Velocity(30)), 0, 1e-4f);
    Drag(5, {1000, 300}, {1200, 300});
    EXPECT_NEAR(Yaw(), 0, 1e-3f) << "no looking while disabled";

    m.EnableMovementState();
    EXPECT_FALSE(animator->GetBool("Disable"));
    EXPECT_NEAR(Velocity(30).z, 5, 0.05f);
}

TEST_F(MovementTest, InjuredTheBodyLimpsAndStaminaStands) {
    MovementController& m = MakePlayer();
    // Neither empty nor full, so a drain and a regain would both show.
    m.stamina = 40;
    m.InjuredMovementState();
    EXPECT_TRUE(animator->GetBool("Injured"));
    EXPECT_TRUE(animator->GetBool("Disable"));
    input.SetOnScreenJoystick({0, 1});
    Key("shift", true);
    Frames(2);
    EXPECT_NEAR(Velocity(kSecond).z, 1.5f, 0.05f) << "no running";
    // 1.5 m/s on the same scale as walking and running, where 5 m/s is 1.
    EXPECT_NEAR(animator->GetFloat("Move"), 0.3f, 1e-3f);
    EXPECT_EQ(m.stamina, 40);
    Drag(5, {1000, 300}, {1100, 300});
    EXPECT_GT(Yaw(), 1) << "looking still works";

    m.DisableMovementState();
    EXPECT_FALSE(animator->GetBool("Injured")) << "leaving the injured state";
}

// A drag turns the view only when it lies right of 45 % of the screen and not over a button.
TEST_F(MovementTest, OnlyDragsOnTheRightOfTheScreenAndOffTheButtonsLook) {
    prefs->SetFloat(FloatPrefsEnum::Settings_Control_Camera_Sensitivity, 0.5f);  // 5
    MovementController& m = MakePlayer();
    input.SetPointerOverElementTest([](Vector2 p, int) { return p.y < 100; });  // a button row
    struct Case {
        Vector2 from, to;
        float yaw;
    };
    // The stored 0.5 gives a sensitivity of 5, so 100 to the right turns 100 * 5 * 0.02 = 10
    // degrees. The second drag is longer but lies on the left, and the third runs along the button
    // row.
    for (const Case& c : {Case{{1000, 360}, {1100, 360}, 100 * 5 * 0.02f}, Case{{300, 360}, {500, 360}, 0},
                          Case{{1000, 50}, {1100, 50}, 0}}) {
        const float before = Yaw();
        Drag(7, c.from, c.to);
        EXPECT_NEAR(Yaw() - before, c.yaw, 1e-3f) << c.from.x << "," << c.from.y;
    }
    EXPECT_NEAR(m.horizontalAxis, Yaw(), 1e-3f);
    EXPECT_EQ(m.lookValue, Vector2(0)) << "no drag this frame";
}

TEST_F(MovementTest, TheCameraTiltStopsAtNinetyUpAndSeventyDown) {
    MovementController& m = MakePlayer();
    // The default sensitivity is 6.8, so 690 at the 0.02 of the sideways drags is about 94
    // degrees, past the stop at 70.
    Drag(3, {1000, 700}, {1000, 10});  // far down the screen: looks down
    EXPECT_EQ(m.verticalAxis, 70);
    EXPECT_NEAR(camera->transform().forward().y, -std::sin(glm::radians(70.f)), 1e-4f);
    // From 70 to -90 is 160 degrees, more than the 94 of one drag, so the way up takes two.
    Drag(3, {1000, 10}, {1000, 700});
    Drag(3, {1000, 10}, {1000, 700});
    EXPECT_EQ(m.verticalAxis, -90);
    EXPECT_NEAR(camera->transform().forward().y, 1, 1e-4f);

    m.DisableMovementState();
    // Moved off its place so that the reset has a position to bring back as well as a tilt.
    camera->transform().SetLocalPosition(Vector3(0.2f, 1.8f, 0.1f));
    m.ResetCameraToFront();
    EXPECT_EQ(m.verticalAxis, 0);
    // The tilt value is zero at once, but the camera glides for about a second. It ends at the
    // player's own origin, not at the eye height it was built with.
    Frames(kSecond + 2);
    EXPECT_NEAR(glm::length(camera->transform().localPosition()), 0, 1e-5f);
    EXPECT_NEAR(camera->transform().forward().z, 1, 1e-4f);
}

TEST_F(MovementTest, TheVignetteDarkensAsStaminaRunsLowInEveryState) {
    MovementController& m = MakePlayer();
    EXPECT_FLOAT_EQ(volume->profile.vignette->intensity, 0.3f);
    m.InjuredMovementState();  // stamina stands still there
    // The expected value is 0.7 - 0.4 * stamina / maximum: 50 of 100 and 60 of 120 both give 0.5.
    // 130 of 120 counts as full and stays at 0.3.
    for (auto [stamina, maximum, expected] :
         {std::tuple{50.f, 100.f, 0.5f}, {0.f, 100.f, 0.7f}, {60.f, 120.f, 0.5f}, {130.f, 120.f, 0.3f}}) {
        m.stamina = stamina;
        m.maximumStamina = maximum;
        engine.Step();
        EXPECT_FLOAT_EQ(volume->profile.vignette->intensity, expected) << stamina << "/" << maximum;
    }
    m.maximumStamina = 100;
    m.stamina = 25;
    m.DisableMovementState();
    engine.Step();
    // The disabled state regains 0.25 in this one step, and the vignette already uses the 25.25,
    // giving 0.599, while the bar still shows 25.
    EXPECT_NEAR(volume->profile.vignette->intensity, 0.7f - 0.4f * (25 + 15 * kFrame) / 100, 1e-5f);
    EXPECT_FLOAT_EQ(m.staminaImage->fillAmount, 0.25f) << "the bar is drawn before the frame's regain";
}

}  // namespace
}  // namespace nw::game
