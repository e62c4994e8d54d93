// The level viewer walked headless with scripted input: walking and walls, looking, the flashlight,
// the panel and its buttons, the pointer lock, and the viewer as content.
#include "tools/levelviewer/LevelViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/support/AllTypes.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::levelviewer {
namespace {

// A fresh engine with the desktop's services, the shipped content and a 20 x 20 m floor (top at y 0).
struct ViewerWorld {
    // The initializer list relies on the member order below: the engine and its services exist
    // before the library is built, and `app` is filled in only here.
    explicit ViewerWorld(const std::filesystem::path& contentRoot = NIGHTWARD_CONTENT_DIR)
        : library(engine, contentRoot, test::RegisterAllTypes()) {
        // The engine takes ownership and `app` merely observes. The cast holds because Install
        // returns the object just passed in, whose type is known.
        app = static_cast<NullApplicationServices*>(
            &ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        // The same size as the input service is given, so that a point from ScreenCentre is also
        // the right pointer position for a click.
        ui.SetScreenSize({1920, 1080});
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }

    // `position` is the centre of the box: the floor, 1 m thick at y -0.5, therefore has its top
    // at y 0.
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& go = engine.CreateGameObject(name);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A viewer standing at `feet` facing `yaw`, through its first frame (panel built, pointer locked)
    // and one more, in which the locked pointer's look drag begins.
    LevelViewer& MakeViewer(Vector3 feet = {0, 0.02f, 0}, float yaw = 0) {
        GameObject& go = engine.CreateGameObject("Viewer");
        // Placed and turned before the component is added, since the viewer takes its spawn point
        // and first yaw from the object.
        go.transform().SetPosition(feet);
        go.transform().SetEulerAngles({0, yaw, 0});
        LevelViewer& viewer = go.AddComponent<LevelViewer>();
        engine.RunFrames(2);
        return viewer;
    }

    // Merely queues the change; it takes effect at the next step, and the key stays held until its
    // release is queued.
    void Key(const std::string& key, bool down) { input.QueueEvent(KeyEvent{key, down}); }
    // Runs two steps, one with the key down and one with it up, so after a Press a fade is already
    // about two frames old.
    void Press(const std::string& key) {
        Key(key, true);
        engine.Step();
        Key(key, false);
        engine.Step();
    }
    // Rounded, not truncated, so that a product such as 0.3 * 60 falling just short of 18 still
    // gives 18 frames.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    // The pointer's position stays at the screen centre; the turn comes from the delta.
    void MouseMove(Vector2 delta) {
        input.QueueEvent(MouseMotionEvent{{960, 540}, delta});
        engine.Step();
    }
    // Press and release get a step each, so the interface sees the button held for one frame
    // before it is let go.
    void Click(Vector2 at) {
        input.QueueEvent(MouseButtonEvent{MouseButton::Left, true, at});
        engine.Step();
        input.QueueEvent(MouseButtonEvent{MouseButton::Left, false, at});
        engine.Step();
    }
    // The centre on screen of a panel element, as last laid out.
    Vector2 ScreenCentre(LevelViewer& viewer, const std::string& path) {
        // Laid out afresh, because the rectangles read below would otherwise date from the last
        // layout.
        ui.Layout();
        Transform* t = viewer.panel()->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        const ui::Rect r = ui::RectTransform::Find(t->gameObject())->screenRect();
        return r.min() + r.size() * 0.5f;
    }

    // Construction follows this order and destruction reverses it: services need the engine, and
    // the library goes before both.
    Engine engine;
    TweenService& tweens = engine.AddService<TweenService>(engine);
    InputService& input = engine.AddService<InputService>(engine, InputServiceOptions{{1920, 1080}});
    ui::UiService& ui = ui::UiService::Of(engine);
    content::ContentLibrary library;
    NullApplicationServices* app = nullptr;
};

// Measures the distance covered in one second, which equals the speed in metres per second, then
// checks that letting go stops the body.
TEST(LevelViewerTest, WalksWithTheJoystickKeysFacingItsYaw) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        float yaw;
        Vector3 perSecond;
    };
    // Each axis gets 2.2 / 1.414 = 1.556 m/s, so the speed along the diagonal is still 2.2.
    const float diagonal = 2.2f / std::sqrt(2.0f);  // the joystick is never longer than 1
    const std::vector<Case> cases = {
        {"forward", {"w"}, 0, {0, 0, 2.2f}},
        {"running", {"w", "leftShift"}, 0, {0, 0, 4}},
        {"back", {"s"}, 0, {0, 0, -2.2f}},
        {"right", {"d"}, 0, {2.2f, 0, 0}},
        {"forward, turned right", {"w"}, 90, {2.2f, 0, 0}},
        {"forward and left", {"w", "a"}, 0, {-diagonal, 0, diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no held key, position or heading carries over.
        ViewerWorld world;
        LevelViewer& viewer = world.MakeViewer({0, 0.02f, 0}, c.yaw);
        CharacterBody& body = *viewer.body;
        const Vector3 start = body.transform().position();
        for (const auto& k : c.keys) world.Key(k, true);
        world.Seconds(1);
        const Vector3 moved = body.transform().position() - start;
        // A walking frame covers 2.2 / 60 = 0.037 m, so the tolerance allows for one frame more or
        // less at that speed.
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.05f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.05f);
        EXPECT_NEAR(body.transform().position().y, 0, 0.03f) << "stays on the floor";
        EXPECT_TRUE(body.isGrounded());
        for (const auto& k : c.keys) world.Key(k, false);
        world.Seconds(0.5);
        // `moved` was measured before the release was queued, so even one further frame of
        // walking, 0.037 m, would break this limit.
        EXPECT_LT(glm::length(body.transform().position() - start - moved), 1e-4f) << "stops on release";
    }
}

// Starts 1.5 m up to show gravity at work, then walks for much longer than the way to the wall
// takes.
TEST(LevelViewerTest, FallsOntoTheFloorAndAWallStopsIt) {
    ViewerWorld world;
    world.Box("Wall", {0, 1.5f, 3}, {20, 3, 0.2f});  // its face at z 2.9
    LevelViewer& viewer = world.MakeViewer({0, 1.5f, 0});
    CharacterBody& body = *viewer.body;
    EXPECT_FLOAT_EQ(body.height(), 1.8f);
    EXPECT_FLOAT_EQ(body.radius(), 0.3f);
    world.Seconds(1);
    EXPECT_TRUE(body.isGrounded());
    EXPECT_NEAR(body.transform().position().y, 0, 0.03f);

    world.Key("w", true);
    world.Seconds(3);  // 6.6 m of walking
    const float z = body.transform().position().z;
    // The capsule's centre stops one radius short of the face: 2.9 - 0.3 = 2.6. That takes about
    // 1.2 s, and for the rest of the 3 s it keeps pushing against the wall.
    EXPECT_LE(z, 2.9f - 0.3f) << "never into the wall";
    EXPECT_GT(z, 2.9f - 0.3f - 0.05f) << "walked up to it";
    EXPECT_NEAR(body.transform().position().x, 0, 1e-3f);
}

TEST(LevelViewerTest, MouseAndRightStickTurnItAndPitchIsClamped) {
    ViewerWorld world;
    LevelViewer& viewer = world.MakeViewer();
    // Motion turns the view only while the pointer is locked, so the drags below would mean
    // nothing otherwise.
    ASSERT_TRUE(world.app->pointerLocked());
    Camera& camera = *viewer.viewCamera;
    EXPECT_NEAR(camera.transform().position().y, 0.02f + 1.62f, 0.03f) << "eye height above the feet";

    struct Step {
        Vector2 drag;  // pixels, up positive
        float yaw, pitch;
    };
    // 0.12 degrees a pixel; looking up is a negative pitch.
    for (const Step s : {Step{{100, 0}, 12, 0}, Step{{-50, 100}, 6, -12}, Step{{0, 5000}, 6, -85},
                         Step{{0, -20000}, 6, 85}, Step{{-100, 0}, -6, 85}}) {
        world.MouseMove(s.drag);
        EXPECT_NEAR(viewer.yaw(), s.yaw, 1e-3f);
        EXPECT_NEAR(viewer.pitch(), s.pitch, 1e-3f);
        const float y = glm::radians(s.yaw), p = glm::radians(s.pitch);
        // Yaw 0 looks along +z and yaw 90 along +x. The minus sign makes a negative pitch look up.
        const Vector3 expected(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
        EXPECT_LT(glm::length(camera.transform().forward() - expected), 1e-3f) << "the camera looks that way";
        EXPECT_LT(std::abs(viewer.body->transform().up().y - 1), 1e-5f) << "the body stays upright";
    }

    // The gamepad's right stick at full tilt for half a second.
    world.input.QueueEvent(GamepadAxisEvent{GamepadAxis::RightStickX, 1});
    world.Seconds(0.5);
    // An axis keeps its last value, so without this event the view would go on turning.
    world.input.QueueEvent(GamepadAxisEvent{GamepadAxis::RightStickX, 0});
    world.engine.Step();
    // From -6 the stick adds 140 * 0.5 = 70 degrees, giving 64. One frame is worth 2.33 degrees,
    // which the tolerance covers.
    EXPECT_NEAR(viewer.yaw(), -6 + 140 * 0.5f, 2.5f);

    // Walking follows the new heading.
    world.MouseMove({(90 - viewer.yaw()) / 0.12f, 0});
    ASSERT_NEAR(viewer.yaw(), 90, 1e-2f);
    const Vector3 start = viewer.body->transform().position();
    world.Key("w", true);
    world.Seconds(1);
    EXPECT_NEAR(viewer.body->transform().position().x - start.x, 2.2f, 0.05f);
}

// Each switch flips the state left by the one before, so the order of the presses matters; the
// asserts mark the points where the light has to be on for the next part.
TEST(LevelViewerTest, QSwitchesTheFlashlightAndAnEmptyBatteryPutsItOut) {
    ViewerWorld world;
    LevelViewer& viewer = world.MakeViewer();
    Light& light = *viewer.flashlight;
    EXPECT_TRUE(light.transform().IsChildOf(viewer.viewCamera->transform())) << "it turns with the view";
    EXPECT_EQ(light.type, LightType::Spot);
    EXPECT_EQ(light.shadows, LightShadows::Soft);
    EXPECT_FLOAT_EQ(light.range, 28);
    EXPECT_FLOAT_EQ(light.spotAngle, 70);
    EXPECT_FLOAT_EQ(light.innerSpotAngle, 22);

    struct State {
        bool enabled;
        float intensity;
    };
    EXPECT_TRUE(viewer.flashlightOn()) << "on from the start";
    for (const State s : {State{false, 0}, State{true, 13}, State{false, 0}, State{true, 13}}) {
        world.Press("q");
        EXPECT_EQ(viewer.flashlightOn(), s.enabled);
        EXPECT_EQ(light.enabled(), s.enabled);
        // The full value is there within the two frames of a Press, so the switch has no slow
        // fade.
        EXPECT_FLOAT_EQ(light.intensity, s.intensity);
    }
    world.Key("q", true);
    world.Seconds(0.5);
    EXPECT_FALSE(viewer.flashlightOn()) << "holding the key switches once";
    world.Key("q", false);
    world.Press("q");
    ASSERT_TRUE(viewer.flashlightOn());
    // A tap shorter than a frame (a slow frame) still counts.
    world.Key("q", true);
    world.Key("q", false);
    world.engine.Step();
    EXPECT_FALSE(viewer.flashlightOn());
    world.Press("q");
    ASSERT_TRUE(viewer.flashlightOn());

    // A fast battery: on, it drains; empty, the light goes out and stays out until it has charged.
    viewer.batteryDrainPerSecond = 0.5f;
    world.Seconds(1);
    EXPECT_NEAR(viewer.battery(), 0.5f, 0.05f);
    // About 60 more frames empty the remaining half. The limit of 120 keeps the test from hanging
    // if the light never goes out, and stopping at once means charging is measured from empty.
    for (int i = 0; i < 120 && viewer.flashlightOn(); ++i) world.engine.Step();
    EXPECT_FALSE(viewer.flashlightOn());
    EXPECT_FALSE(light.enabled());
    EXPECT_FLOAT_EQ(light.intensity, 0);
    // This Press charges for two frames, far too little to relight.
    world.Press("q");
    EXPECT_FALSE(viewer.flashlightOn()) << "not charged enough to light it";
    world.Seconds(1);
    // The 62 frames since the light went out bring about 0.1, that is a charge of some 0.1 a
    // second, and this proves enough to light it again. At the fast drain that lasts about 0.2 s,
    // longer than the two frames of the next Press.
    EXPECT_NEAR(viewer.battery(), 0.1f, 0.01f) << "charging while off";
    world.Press("q");
    EXPECT_TRUE(viewer.flashlightOn());
    EXPECT_FLOAT_EQ(light.intensity, 13);
}

// Follows the panel's alpha, its hold on touches and the pointer lock through showing and hiding;
// these change at different moments of a fade.
TEST(LevelViewerTest, TabFadesThePanelInWithItsStatusAndOutAgain) {
    ViewerWorld world;
    LevelViewer& viewer = world.MakeViewer();
    ASSERT_NE(viewer.panel(), nullptr);
    EXPECT_TRUE(viewer.panel()->transform().IsChildOf(viewer.transform()));
    auto& group = *viewer.panel()->GetComponent<ui::CanvasGroup>();
    auto& status = *viewer.panel()->transform().Find("Frame/Status")->gameObject().GetComponent<ui::Text>();
    auto& bar = *viewer.panel()
                     ->transform()
                     .Find("Frame/BatteryBack/Battery")
                     ->gameObject()
                     .GetComponent<ui::Image>();
    EXPECT_FLOAT_EQ(group.alpha, 0) << "hidden at first";
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_TRUE(world.app->pointerLocked());
    EXPECT_FALSE(world.app->pointerVisible());

    world.Press("tab");
    EXPECT_TRUE(viewer.panelShown());
    // Two frames into the fade, so the alpha has to lie strictly between its ends.
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(group.alpha, 1) << "fades in";
    EXPECT_FALSE(world.app->pointerLocked()) << "free for the buttons";
    EXPECT_TRUE(world.app->pointerVisible());
    // 18 frames, enough for the fade to finish.
    world.Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_NE(status.text.find("x 0.00"), std::string::npos) << status.text;
    EXPECT_NE(status.text.find("flashlight on"), std::string::npos) << status.text;
    EXPECT_NE(status.text.find("60 fps"), std::string::npos) << status.text;
    EXPECT_FLOAT_EQ(bar.fillAmount, viewer.battery());
    EXPECT_LT(bar.fillAmount, 1) << "draining while the light is on";

    // The flashlight and walking keys go on working while the panel is shown, and the status text
    // follows them.
    world.Press("q");
    world.Key("d", true);
    world.Seconds(1);
    world.Key("d", false);
    world.engine.Step();
    EXPECT_NE(status.text.find("flashlight off"), std::string::npos) << status.text;
    // One second to the right at 2.2 m/s; the search text leaves the second decimal open, so 2.20
    // to 2.29 would match.
    EXPECT_NE(status.text.find("x 2.2"), std::string::npos) << status.text;

    world.Press("tab");
    EXPECT_FALSE(viewer.panelShown());
    EXPECT_FALSE(group.blocksRaycasts) << "lets touches through while fading out";
    world.Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_TRUE(world.app->pointerLocked()) << "hiding takes the pointer again";

    // Quick presses: the last one wins, whatever the fade was doing.
    world.Press("tab");
    world.Press("tab");
    world.Press("tab");
    world.Seconds(0.3);
    EXPECT_TRUE(viewer.panelShown());
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST(LevelViewerTest, ThePanelsButtonsCallTheViewersOperations) {
    ViewerWorld world;
    // Away from the origin, so that going back to the spawn point cannot be confused with going to
    // zero.
    LevelViewer& viewer = world.MakeViewer({1, 0.02f, -2});
    const Vector3 spawn = viewer.body->transform().position();
    world.Key("w", true);
    world.Seconds(1);
    world.Key("w", false);
    // Turns by 36 degrees and looks up by 24, which gives the reset something to undo.
    world.MouseMove({300, 200});
    ASSERT_GT(glm::length(viewer.body->transform().position() - spawn), 2);

    world.Press("tab");
    // The fade has to finish first, so that the panel is fully shown and takes clicks.
    world.Seconds(0.3);
    world.Click(world.ScreenCentre(viewer, "Frame/ResetButton"));
    const Vector3 back = viewer.body->transform().position() - spawn;
    // Height is checked apart and more loosely, as the body settles on the floor.
    EXPECT_LT(glm::length(Vector2(back.x, back.z)), 1e-4f) << "back at the spawn point";
    EXPECT_NEAR(back.y, 0, 0.03f);
    EXPECT_FLOAT_EQ(viewer.yaw(), 0);
    EXPECT_FLOAT_EQ(viewer.pitch(), 0);
    EXPECT_FALSE(world.app->pointerLocked()) << "a click on the panel leaves the pointer free";

    ASSERT_TRUE(viewer.flashlightOn());
    world.Click(world.ScreenCentre(viewer, "Frame/FlashlightButton"));
    EXPECT_FALSE(viewer.flashlightOn());
    EXPECT_FALSE(viewer.flashlight->enabled());

    // Hidden, the panel's buttons no longer answer.
    world.Press("tab");
    world.Seconds(0.3);
    // Hiding the panel has locked the pointer again; Escape frees it, so that the click comes from
    // a free pointer.
    world.Press("escape");
    world.Click(world.ScreenCentre(viewer, "Frame/FlashlightButton"));
    // The light was off before the click, so a button that still answered would have switched it
    // on.
    EXPECT_FALSE(viewer.flashlightOn());
}

// A free pointer must not turn the view, and taking it back must not bring in the motion made
// meanwhile.
TEST(LevelViewerTest, EscapeFreesThePointerAndAClickTakesItBack) {
    ViewerWorld world;
    LevelViewer& viewer = world.MakeViewer();
    ASSERT_TRUE(world.app->pointerLocked());
    world.Press("escape");
    EXPECT_FALSE(world.app->pointerLocked());
    EXPECT_TRUE(world.app->pointerVisible());
    // Were it locked, this drag would turn the view by 24 degrees.
    world.MouseMove({200, 0});
    EXPECT_FLOAT_EQ(viewer.yaw(), 0) << "a free pointer does not look";

    world.Click({400, 400});
    EXPECT_TRUE(world.app->pointerLocked());
    EXPECT_FALSE(world.app->pointerVisible());
    // Gives the look drag a frame to begin after the lock, as in MakeViewer.
    world.engine.Step();
    world.MouseMove({100, 0});
    // 100 * 0.12 = 12, with nothing left over from the 200 pixels moved while the pointer was
    // free.
    EXPECT_NEAR(viewer.yaw(), 12, 1e-3f);

    // Escape over the panel hides it and leaves the pointer free.
    world.Press("tab");
    // Unlike a second Tab, which hides the panel and locks the pointer, Escape leaves it free.
    world.Press("escape");
    EXPECT_FALSE(viewer.panelShown());
    EXPECT_FALSE(world.app->pointerLocked());
}

TEST(LevelViewerTest, TheTrialSceneBuildsAViewerThatStandsInItsRoom) {
    ViewerWorld world;
    // Needed first: LoadScene finds a scene by the name registered here.
    world.library.RegisterScenes();
    ASSERT_TRUE(world.engine.scenes().LoadScene("viewer-test"));
    world.Seconds(1);
    // A scene that fails may ask the engine to quit, and the reason then appears in the failure
    // message.
    ASSERT_FALSE(world.engine.quitRequested()) << world.engine.quitReason();
    GameObject* go = world.engine.Find("Viewer");
    ASSERT_NE(go, nullptr);
    auto& viewer = *go->GetComponent<LevelViewer>();
    EXPECT_TRUE(viewer.body->isGrounded());
    EXPECT_NEAR(viewer.body->transform().position().y, 0, 0.03f);
    EXPECT_EQ(Camera::main(), viewer.viewCamera.Get());
    EXPECT_NE(viewer.panel(), nullptr);
    EXPECT_TRUE(world.app->pointerLocked());

    // Straight ahead to the north wall (its face at z 6).
    world.Key("w", true);
    world.Key("leftShift", true);
    world.Seconds(4);
    // Running at 4 m/s for 4 s would cover 16 m, so the wall is what stops it, one radius before
    // the face at z 5.7.
    EXPECT_NEAR(viewer.body->transform().position().z, 6 - 0.3f, 0.05f);
}

// The scene supplies the capsule, camera and light by reference, and the viewer has to use them
// instead of making its own.
TEST(LevelViewerTest, UsesTheBodyCameraAndLightContentNames) {
    // Declared before the world, so the folder outlives the library that reads from it.
    nw::test::ScratchContentFolder scratch("viewer");
    scratch.Write("scenes/configured.json", R"({"name": "configured", "objects": [{
        "name": "Viewer", "position": [0, 0.02, 1], "rotation": [0, 180, 0],
        "components": [
            {"type": "CharacterBody", "height": 1.7, "radius": 0.25, "center": [0, 0.85, 0]},
            {"type": "LevelViewer", "body": "Viewer", "viewCamera": "Viewer/Head",
             "flashlight": "Viewer/Head/Torch", "eyeHeight": 1.5, "walkSpeed": 1,
             "flashlightIntensity": 6, "flashlightOnAtStart": false, "panelTemplate": "",
             "lockPointerAtStart": false}],
        "children": [{"name": "Head", "components": [{"type": "Camera"}],
                      "children": [{"name": "Torch", "components": [{"type": "Light", "lightType": "Spot"}]}]}]
    }]})");
    ViewerWorld world(scratch.root());
    world.library.RegisterScenes();
    ASSERT_TRUE(world.engine.scenes().LoadScene("configured"));
    world.Seconds(0.5);
    GameObject& go = *world.engine.Find("Viewer");
    auto& viewer = *go.GetComponent<LevelViewer>();

    EXPECT_EQ(world.engine.FindObjectsOfType<CharacterBody>().size(), 1u) << "made no capsule of its own";
    EXPECT_FLOAT_EQ(viewer.body->height(), 1.7f);
    EXPECT_EQ(viewer.viewCamera->gameObject().name(), "Head");
    // The one child is Head, which came with the scene.
    EXPECT_EQ(go.transform().childCount(), 1) << "no camera or panel of its own";
    // Head has no position in the scene, so this height comes from the viewer applying eyeHeight
    // to the camera it was given.
    EXPECT_FLOAT_EQ(viewer.viewCamera->transform().localPosition().y, 1.5f);
    EXPECT_EQ(viewer.panel(), nullptr);
    EXPECT_FALSE(world.app->pointerLocked());
    EXPECT_NEAR(viewer.yaw(), 180, 1e-3f);
    EXPECT_FALSE(viewer.flashlight->enabled());
    // Off means an intensity of zero; the configured 6 appears once Q lights it.
    EXPECT_FLOAT_EQ(viewer.flashlight->intensity, 0);

    world.Press("q");
    EXPECT_TRUE(viewer.flashlight->enabled());
    EXPECT_FLOAT_EQ(viewer.flashlight->intensity, 6);
    world.Press("tab");
    EXPECT_FALSE(viewer.panelShown()) << "no panel to show";

    const float z = go.transform().position().z;
    world.Key("w", true);
    world.Seconds(1);
    // At yaw 180 and 1 m/s, one second leads from about z 1 to z 0. A frame is worth 0.017 m,
    // within the tolerance.
    EXPECT_NEAR(go.transform().position().z - z, -1, 0.03f) << "facing -z at its own speed";
}

}  // namespace
}  // namespace nw::levelviewer
