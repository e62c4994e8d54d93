// The flashlight's states and sounds, the battery's drain and natural recharge, the flicker of a low
// battery and the glare on the enemy the beam rests on.
#include "game/player/FlashlightController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/states/FlashlightBaseState.h"
#include "game/shared/contracts/IGlareable.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"
#include "tests/unit/game/player/SiblingTestKit.h"

namespace nw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSecond = 60;  // frames
constexpr float kFullIntensity = 20;
constexpr float kInner = 20, kOuter = 40;

// Counts the calls to Glare, so a test can compare them with the number of frames it ran. As a
// Component it sits on the same object as the collider the beam meets.
struct GlareProbe final : Component, IGlareable {
    int glares = 0;
    void Glare() override { ++glares; }
};

// Each call makes a new clip object, so comparing source->clip with one of the controller's clips
// tells which sound was started last.
AudioClipRef Clip(const char* name) {
    return std::make_shared<const AudioClip>(name, 1, std::vector<float>(48000, 0.1f));
}

// Pips are written to prefs before MakeFlashlight where they are meant to count, since the maximum
// of 100 plus 10 a pip is already in place when the helper returns.
class FlashlightTest : public ::testing::Test {
protected:
    FlashlightTest() {
        engine.AddService<PreferencesStore>();  // in memory
        prefs = &engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
    }

    // The player at the origin facing +Z, with its camera at eye height, after the first frame.
    FlashlightController& MakeFlashlight() {
        GameObject& player = engine.CreateGameObject("Player");
        // The player stays inactive until its light, source and clips are assigned, so the
        // controller does not start up with half of its fields null.
        player.SetActive(false);
        GameObject& cameraObject = engine.CreateGameObject("Main Camera", &player.transform());
        cameraObject.transform().SetLocalPosition(Vector3(0, 1.6f, 0));
        camera = &cameraObject.AddComponent<Camera>();
        light = &engine.CreateGameObject("Beam", &cameraObject.transform()).AddComponent<Light>();
        light->type = LightType::Spot;
        light->intensity = kFullIntensity;
        light->innerSpotAngle = kInner;
        light->spotAngle = kOuter;
        source = &player.AddComponent<AudioSource>();
        // Nothing but the controller may start this source, or the isPlaying checks would say
        // nothing about the switch.
        source->playOnAwake = false;
        auto& f = player.AddComponent<FlashlightController>();
        f.flashLight = light;
        f.flashlightSource = source;
        f.flashlightBatteryImage = &test::AddElement<ui::Image>(engine, "Battery");
        f.onSwitchClip = Clip("on");
        f.offSwitchClip = Clip("off");
        f.rechargeClip = Clip("recharge");
        f.blinkingClip = Clip("blink");
        player.SetActive(true);
        engine.Step();
        f.mainCamera = camera;  // as the player does on its first frame
        flashlight = &f;
        return f;
    }

    void Frames(int count) { engine.RunFrames(count); }
    float Now() const { return static_cast<float>(Time::time()); }
    int Voices() { return AudioService::Of(engine).activeVoiceCount(); }
    // The lamp is shown and hidden through the active flag of its object. Its intensity is a
    // separate value, which the flicker changes while the object stays active.
    bool LightShown() const { return light->gameObject().activeSelf(); }

    Engine engine;
    test::LogLines log{engine};
    // These point at objects that live in the engine. The constructor sets only prefs; the other
    // four are null until MakeFlashlight has run.
    PlayerPrefsManager* prefs = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    AudioSource* source = nullptr;
    FlashlightController* flashlight = nullptr;
};

TEST_F(FlashlightTest, StartsOffSilentlyAndEachSwitchClicks) {
    FlashlightController& f = MakeFlashlight();
    EXPECT_EQ(f.flashlightBaseState(), f.flashlightOffState());
    EXPECT_FALSE(f.isFlashlightOn);
    EXPECT_FALSE(LightShown());
    EXPECT_FALSE(source->isPlaying()) << "the first frame's switch is silent";
    // The maximum comes from the light, which the fixture set to 20; no test writes it to the
    // controller.
    EXPECT_EQ(f.maximumFlashlightIntensity, kFullIntensity);
    EXPECT_EQ(f.maximumBattery, 100);
    EXPECT_EQ(f.remainingBattery, 100);

    f.SwitchFlashlight();
    EXPECT_EQ(f.flashlightBaseState(), f.flashlightOnState());
    EXPECT_TRUE(f.isFlashlightOn);
    EXPECT_TRUE(LightShown());
    EXPECT_EQ(source->clip, f.onSwitchClip);
    EXPECT_TRUE(source->isPlaying());

    f.SwitchFlashlight();
    EXPECT_FALSE(f.isFlashlightOn);
    EXPECT_EQ(source->clip, f.offSwitchClip);
    EXPECT_TRUE(source->isPlaying());

    f.SwitchOnState(true);
    // Cuts off the click of the line above, so that the next isPlaying check speaks only for the
    // silent switch.
    source->Stop();
    f.SwitchOffState(false);  // the player is disabled
    EXPECT_FALSE(LightShown());
    EXPECT_FALSE(source->isPlaying());
    f.SwitchOffState(true);
    EXPECT_TRUE(source->isPlaying()) << "switching to the current state runs its entry again";
}

struct BatteryLife {
    int pips;
    float seconds;
};

class FlashlightBatteryLife : public FlashlightTest, public ::testing::WithParamInterface<BatteryLife> {};

TEST_P(FlashlightBatteryLife, AFullBatteryLightsForItsTimeThenDiesWithABlink) {
    prefs->SetInt(IntPrefsEnum::PlayerData_Ability_Flashlight_Pip, GetParam().pips);
    FlashlightController& f = MakeFlashlight();
    EXPECT_EQ(f.maximumBattery, 100 + 10 * GetParam().pips);
    f.SwitchOnState(true);
    // The loop below gives up five seconds after the expected end, so a battery that does not
    // drain fails the checks and does not hang the run.
    const float on = Now();
    while (f.isFlashlightOn && Now() < on + GetParam().seconds + 5) engine.Step();
    EXPECT_NEAR(Now() - on, GetParam().seconds, 2 * kFrame);
    EXPECT_EQ(f.remainingBattery, 0);
    EXPECT_FALSE(LightShown());
    EXPECT_EQ(source->clip, f.offSwitchClip);
    // The source's clip is the switch sound, so the blink can't be seen there; it shows only as a
    // second voice.
    EXPECT_EQ(Voices(), 2) << "the switch and the blink";
    EXPECT_FLOAT_EQ(f.flashlightBatteryImage->fillAmount, 0);

    // Empty: switching on again lasts one frame.
    source->Stop();
    // Switching on does not look at the charge. The next frame's update finds the battery empty
    // and switches off again.
    f.SwitchFlashlight();
    EXPECT_TRUE(f.isFlashlightOn);
    engine.Step();
    EXPECT_FALSE(f.isFlashlightOn);
}

// Both rows come from one drain rate of 1.25 a second: 100 / 80 without pips, and 120 / 96 with
// two.
INSTANTIATE_TEST_SUITE_P(Pips, FlashlightBatteryLife,
                         ::testing::Values(BatteryLife{0, 80}, BatteryLife{2, 96}));

TEST_F(FlashlightTest, OffAnEmptyBatteryRecoversToTenAndNoFurther) {
    FlashlightController& f = MakeFlashlight();
    f.remainingBattery = 0;
    Frames(5 * kSecond);
    EXPECT_NEAR(f.remainingBattery, 5, 0.05f);
    EXPECT_NEAR(f.flashlightBatteryImage->fillAmount, 0.05f, 0.001f);
    // Recovery is 1 a second, so ten seconds in all reach 10. The two spare frames allow for
    // rounding that leaves the sum of 600 small steps just under it.
    Frames(5 * kSecond + 2);
    const float stopped = f.remainingBattery;
    EXPECT_GE(stopped, 10);
    EXPECT_LT(stopped, 10 + kFrame) << "the step that reaches 10 is the last";
    Frames(5 * kSecond);
    EXPECT_EQ(f.remainingBattery, stopped);

    // Above 10 an unlit battery neither drains nor gains, and its bar is left alone.
    f.remainingBattery = 50;
    // A value the controller would not work out itself: 50 of 100 would draw 0.5, so any redraw
    // shows.
    f.flashlightBatteryImage->fillAmount = 0.123f;
    Frames(kSecond);
    EXPECT_EQ(f.remainingBattery, 50);
    EXPECT_EQ(f.flashlightBatteryImage->fillAmount, 0.123f);
}

TEST_F(FlashlightTest, SetBatteryTruncatesAShareOfTheMaximum) {
    prefs->SetInt(IntPrefsEnum::PlayerData_Ability_Flashlight_Pip, 1);
    FlashlightController& f = MakeFlashlight();
    // Put out of place on purpose, to see SetBattery bring the light back to full.
    light->intensity = 3;
    f.SetBattery(0.6f);
    // One pip makes the maximum 110, and 0.6 of it is 66. Further down 0.999 gives 109.89, which
    // is cut to 109 and not rounded up.
    EXPECT_EQ(f.remainingBattery, 66);
    EXPECT_FLOAT_EQ(f.flashlightBatteryImage->fillAmount, 0.6f);
    EXPECT_EQ(light->intensity, kFullIntensity);
    EXPECT_FLOAT_EQ(f.BatteryPercentage(), 0.6f);
    EXPECT_EQ(f.BatteryPercentageToBatteryRemaining(0.999f), 109);

    prefs->SetInt(IntPrefsEnum::PlayerData_Ability_Flashlight_Pip, 0);
    f.maximumBattery = 100;
    // The floats nearest 0.7 and 0.29 lie slightly below them. Multiplied by 100 in float they
    // round to exactly 70 and 29; in double they would stay just under and be cut to 69 and 28.
    EXPECT_EQ(f.BatteryPercentageToBatteryRemaining(0.7f), 70);
    EXPECT_EQ(f.BatteryPercentageToBatteryRemaining(0.29f), 29);
    f.SetBattery(3);
    EXPECT_EQ(f.remainingBattery, 100) << "never past the maximum";
    // Comparisons with NaN are false, so it can slip through a plain clamp, and converting it to
    // an integer is undefined. It has to end as an empty battery.
    f.SetBattery(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(f.remainingBattery, 0);
    EXPECT_TRUE(f.IsBatteryEmpty());
}

TEST_F(FlashlightTest, BelowFifteenTheLightFlickersUntilABatteryGoesIn) {
    FlashlightController& f = MakeFlashlight();
    f.remainingBattery = 15.01f;
    f.SwitchOnState(false);
    engine.Step();
    EXPECT_EQ(light->intensity, kFullIntensity) << "steady from 15 up";
    // At 1.25 a second, the 542 frames that can pass before the battery goes in use about 11.3, so
    // some 3.6 is left and the light does not die during the test.
    f.remainingBattery = 14.9f;
    Frames(kSecond + 2);
    EXPECT_NEAR(light->intensity, FlashlightController::dimmedFlashlightIntensity, 1e-4f)
        << "faded to dim over about a second";
    // The brightest frame of four seconds is kept, because a single reading could fall anywhere in
    // the flicker.
    float brightest = 0;
    for (int i = 0; i < 4 * kSecond; ++i) {
        engine.Step();
        brightest = std::max(brightest, light->intensity);
    }
    EXPECT_NEAR(brightest, kFullIntensity, 1e-4f) << "and back to full at the next flicker";

    // A battery goes in while a fade is under way.
    for (int i = 0; i < 4 * kSecond && (light->intensity == kFullIntensity || light->intensity == 5); ++i)
        engine.Step();
    // The loop above may also stop at its frame limit with the light at 5 or at full. The refill
    // proves something only in the middle of a fade, so the test ends here otherwise.
    ASSERT_GT(light->intensity, 5);
    ASSERT_LT(light->intensity, kFullIntensity);
    f.AddBattery();
    EXPECT_EQ(f.remainingBattery, 100);
    EXPECT_EQ(light->intensity, kFullIntensity) << "steady at once";
    EXPECT_TRUE(source->isPlaying()) << "the recharge sound";
    for (int i = 0; i < 3 * kSecond; ++i) {
        engine.Step();
        ASSERT_EQ(light->intensity, kFullIntensity) << "no flicker left running, frame " << i;
    }
}

// What the beam does over half a second resting on something 3 m ahead, by what it is and where it
// faces (yaw 180 looks back at the player).
TEST_F(FlashlightTest, TheBeamBlindsOnlyAnEnemyThatFacesThePlayerAndNarrowsOnAnyEnemy) {
    struct Case {
        const char* what;
        float distance;
        float yaw;
        bool glareable;
        bool blinds;
        bool narrows;
    };
    FlashlightController& f = MakeFlashlight();
    f.SwitchOnState(false);
    for (const Case& c :
         {Case{"facing", 3, 180, true, true, true}, Case{"turned 60", 3, 240, true, true, true},
          Case{"turned 85", 3, 265, true, false, true}, Case{"away", 3, 0, true, false, true},
          Case{"too far", 6, 180, true, false, false}, Case{"a crate", 3, 180, false, false, false}}) {
        // The box reaches from the floor to 2 m, so a level beam from the camera at 1.6 m meets
        // it.
        BoxCollider& box = physics_test::MakeBox(engine, c.what, Vector3(0, 1, c.distance), Vector3(1, 2, 1));
        box.transform().SetEulerAngles(Vector3(0, c.yaw, 0));
        GlareProbe* probe = c.glareable ? &box.gameObject().AddComponent<GlareProbe>() : nullptr;
        // The cone takes half a second, 30 frames, to reach its new angles; 36 leaves a margin.
        // Glare is expected once in each of those frames.
        Frames(36);
        if (probe) {
            EXPECT_EQ(probe->glares, c.blinds ? 36 : 0) << c.what;
        }
        EXPECT_FLOAT_EQ(light->innerSpotAngle, c.narrows ? 25.5f : kInner) << c.what;
        EXPECT_FLOAT_EQ(light->spotAngle, c.narrows ? 47.f : kOuter) << c.what;
        // The box has to go before the next case, which starts from an empty beam and a cone at
        // rest.
        Destroy(&box.gameObject());
        Frames(36);
        EXPECT_FLOAT_EQ(light->innerSpotAngle, kInner) << c.what << ": widens again once it is gone";
        EXPECT_FLOAT_EQ(light->spotAngle, kOuter) << c.what;
    }

    BoxCollider& box = physics_test::MakeBox(engine, "enemy", Vector3(0, 1, 3), Vector3(1, 2, 1));
    box.transform().SetEulerAngles(Vector3(0, 180, 0));
    GlareProbe& probe = box.gameObject().AddComponent<GlareProbe>();
    // 15 of the 30 frames: the inner angle is half way from 20 to 25.5, at 22.75. Switched off
    // below, it stays there and does not return to 20.
    Frames(15);
    EXPECT_EQ(probe.glares, 15);
    EXPECT_FLOAT_EQ(light->innerSpotAngle, kInner + (25.5f - kInner) * 0.5f)
        << "half way after a quarter second";
    f.SwitchOffState(false);
    Frames(30);
    EXPECT_EQ(probe.glares, 15) << "an unlit beam blinds nobody";
    EXPECT_FLOAT_EQ(light->innerSpotAngle, kInner + (25.5f - kInner) * 0.5f) << "and its cone rests";
}

}  // namespace
}  // namespace nw::game
