// A phone's controls written as content, played headless by an input script: two thumbs walk and
// look at once, a third holds the run button, and a drag that starts on a button turns nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/LookArea.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiService.h"
#include "tests/unit/engine/support/AllocationCounter.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::ui::test {
namespace {

// Counts what the interface's buttons call.
struct Lab final : Component {
    int runFrames = 0;
    int interacts = 0;
    // Called by the run button's onHold once for each frame it is held, so the counter measures
    // frames, not presses.
    void Run() { ++runFrames; }
    void Interact() { ++interacts; }
};

// Laid out for 1920 × 1080 and shown on 1280 × 720: a unit is 2/3 of a pixel. On screen, the stick's
// ring is centred at (240, 240) with a radius of 80 pixels, the look area is x 576..1280, the run button
// spans x 1107..1227, y 53..173 and the interact button x 1013..1213, y 293..427. The hurt player's
// blood lies over all of it and takes no touches.
constexpr const char* kInterface = R"({"object": {
    "name": "Controls",
    "components": [{"type": "Canvas"}, {"type": "Lab"}],
    "children": [
        {"name": "Look", "components": [
            {"type": "RectTransform", "anchorMin": [0.45, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "LookArea", "sensitivity": 0.5}]},
        {"name": "Stick", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [600, 600], "anchoredPosition": [60, 60]},
            {"type": "Image", "color": [1, 1, 1, 0.05]},
            {"type": "OnScreenJoystick", "knob": "Stick/Ring/Knob", "background": "Stick/Ring",
             "radius": 120, "deadZone": 0.1}],
         "children": [{"name": "Ring", "components": [
             {"type": "RectTransform", "sizeDelta": [240, 240]}, {"type": "Image"}],
             "children": [{"name": "Knob", "components": [
                 {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]},
        {"name": "Run", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
             "sizeDelta": [180, 180], "anchoredPosition": [-80, 80]},
            {"type": "Image"},
            {"type": "HoldButton", "heldKey": "shift", "onHold": ["Lab.Run"]}]},
        {"name": "Interact", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
             "sizeDelta": [300, 200], "anchoredPosition": [-100, 0]},
            {"type": "Image"},
            {"type": "Button", "onClick": ["Lab.Interact"]}]},
        {"name": "Blood", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "generatedTexture": "BloodOverlay", "raycastTarget": false}]}
    ]}})";

// Returns the whole file as text, or an empty string if it cannot be opened.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the interface above from content in a scratch folder and plays touch scripts against it.
// The pointers lead into the instantiated controls, so a test can read what each control reports
// after every frame.
class TouchControlsLab : public ::testing::Test {
protected:
    // The order matters: the component types and both files must be in place before the template
    // is instantiated and the action asset loaded, as those steps look them up.
    TouchControlsLab() {
        // These names are what the interface text refers to as "Lab.Run" and "Lab.Interact".
        types.Component<Lab>("Lab").Operation("Run", &Lab::Run).Operation("Interact", &Lab::Interact);
        content::RegisterEngineTypes(types);
        scratch.Write("templates/controls.json", kInterface);
        // Uses the game's own action map rather than one made for the test, so the run button's
        // shift key is checked against the real binding.
        scratch.Write("input/PlayerInputAction.json",
                      ReadFile(std::string(NIGHTWARD_CONTENT_DIR) + "/input/PlayerInputAction.json"));
        library = std::make_unique<content::ContentLibrary>(engine, scratch.root(), types);
        // The same size as the input service is given below; touch positions and layout have to
        // share one pixel space.
        UiService::Of(engine).SetScreenSize({1280, 720});
        GameObject& controls = engine.Instantiate(*library->Template("templates/controls.json"));
        // The counter sits on the root object, the controls on its children.
        lab = controls.GetComponent<Lab>();
        stick = controls.GetComponentInChildren<OnScreenJoystick>();
        look = controls.GetComponentInChildren<LookArea>();
        run = controls.GetComponentInChildren<HoldButton>();
        actions = InputActionAsset::Load("input/PlayerInputAction.json");
        actions->Enable();
        running = actions->FindAction("Player/Running");
    }

    // What a player's code would read in one frame.
    struct Seen {
        Vector2 move, look;
        bool runHeld, running;
    };
    // Steps through the script and records the state after each frame, so seen[f] shows the effect
    // of the events scripted for frame f.
    std::vector<Seen> Play(InputScript script) {
        std::vector<Seen> seen;
        // Read before the script is moved away. The two extra frames show what follows the last
        // event, such as the action that lags a frame behind its button.
        const std::int64_t frames = script.length() + 2;
        input.PlayScript(std::move(script));
        for (std::int64_t i = 0; i < frames; ++i) {
            engine.Step();
            seen.push_back({input.joystick(), look->delta(), run->held(), running->IsPressed()});
        }
        return seen;
    }

    // Members are initialised in this order and destroyed in reverse: the input service needs the
    // engine, and the library must go before the engine, the types and the folder it was built
    // with.
    nw::test::ScratchContentFolder scratch{"touch-lab"};
    content::TypeRegistry types;
    Engine engine;
    InputService& input = engine.AddService<InputService>(engine, InputServiceOptions{{1280, 720}});
    std::unique_ptr<content::ContentLibrary> library;
    Lab* lab = nullptr;
    OnScreenJoystick* stick = nullptr;
    LookArea* look = nullptr;
    HoldButton* run = nullptr;
    std::shared_ptr<InputActionAsset> actions;
    InputAction* running = nullptr;
};

TEST_F(TouchControlsLab, TwoThumbsWalkAndLookAtOnce) {
    // Stops here if a control or the action was not found, before the pointers are used.
    ASSERT_TRUE(lab && stick && look && run && running);
    InputScript script;
    // The left thumb pushes the stick up to its rim over 4 frames; the right one drags 20 pixels a
    // frame across the look area meanwhile.
    script.Drag(0, 1, {240, 240}, {240, 320}, 4).Drag(1, 2, {800, 300}, {900, 300}, 5);
    const auto seen = Play(std::move(script));

    EXPECT_EQ(seen[0].move, Vector2(0)) << "pressed in the middle";
    // Two steps of 20 pixels are half the 80 pixel radius. The range beyond the dead zone of 0.1
    // is stretched to 0..1, giving 0.4 / 0.9, about 0.44.
    EXPECT_NEAR(seen[2].move.y, (0.5f - 0.1f) / 0.9f, 1e-3f) << "half way up";
    EXPECT_NEAR(seen[4].move.y, 1, 1e-4f) << "at the rim";
    EXPECT_NEAR(seen[4].move.x, 0, 1e-4f);
    EXPECT_EQ(seen[5].move, Vector2(0)) << "let go";
    EXPECT_EQ(seen[1].look, Vector2(0)) << "the look thumb just landed";
    // 20 pixels a frame at sensitivity 0.5 is 10. The delta counts screen pixels, not canvas
    // units, in which the same step would be 30.
    for (int f = 2; f <= 6; ++f) EXPECT_EQ(seen[static_cast<std::size_t>(f)].look, Vector2(10, 0)) << f;
    EXPECT_EQ(seen[7].look, Vector2(0));
    // Neither thumb touches the run button, so two fingers at work must not set it off.
    for (const Seen& s : seen) EXPECT_FALSE(s.runHeld || s.running);
}

// The finger rests on the centre of the run button, (1167, 113), from frame 0 until it lifts in
// frame 20. The button is held in frames 0 to 19, and the action in frames 1 to 20.
TEST_F(TouchControlsLab, HoldingRunIsHeldEveryFrameAndRunsThroughTheActionMap) {
    InputScript script;
    script.Touch(0, 3, TouchPhase::Began, {1167, 113}).Touch(20, 3, TouchPhase::Ended, {1167, 113});
    const auto seen = Play(std::move(script));
    for (std::size_t f = 0; f < seen.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(seen[f].runHeld, f < 20);
        EXPECT_EQ(seen[f].running, f >= 1 && f <= 20) << "the key follows a frame later";
        EXPECT_EQ(seen[f].look, Vector2(0)) << "a button over the look area turns nothing";
    }
    // One call for each held frame and none for the frame of the release.
    EXPECT_EQ(lab->runFrames, 20);
}

// The drag starts at the centre of the interact button and ends at x = 900, off the button but
// still over the look area. The finger belongs to the control it landed on, so the view stays
// still.
TEST_F(TouchControlsLab, ADragThatStartsOnAButtonIsNoLookDrag) {
    InputScript script;
    script.Drag(0, 4, {1113, 360}, {900, 360}, 5).Tap(10, 5, {1113, 360});
    const auto seen = Play(std::move(script));
    for (const Seen& s : seen) EXPECT_EQ(s.look, Vector2(0));
    // The tap comes in frame 10, after the drag is over, and with another finger, so the single
    // click can be told apart from the drag.
    EXPECT_EQ(lab->interacts, 1) << "dragged off, no click; the tap clicks";
    EXPECT_EQ(stick->value(), Vector2(0));
}

TEST_F(TouchControlsLab, WalkingLookingAndRunningFrameToFrameAllocateNothing) {
    if (!nw::test::AllocationCounter::available()) GTEST_SKIP() << "allocations are not counted here";
    InputScript script;
    script.Touch(0, 1, TouchPhase::Began, {240, 240})
        .Touch(0, 2, TouchPhase::Began, {800, 300})
        .Touch(0, 3, TouchPhase::Began, {1167, 113});
    // Both thumbs move every frame, so stick and look area have new work each time. The stick
    // rises a pixel a frame and leaves its 8 pixel dead zone before the counting starts.
    for (int f = 1; f < 40; ++f) {
        script.Touch(f, 1, TouchPhase::Moved, {240 + f % 7, 240 + f});
        script.Touch(f, 2, TouchPhase::Moved, {800 + f * 3, 300});
    }
    input.PlayScript(std::move(script));
    // Lets the presses and any first-time setup happen before counting begins.
    engine.RunFrames(10);
    long allocations = 0;
    {
        nw::test::AllocationCounter counter;
        // Covers script frames 10 to 29, all within the 40 scripted ones, so only moves and
        // holding are measured.
        engine.RunFrames(20);
        // Read inside the block, so that allocations made by the checks below are not counted.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(run->held());
    // After script frame 29 the thumb is 29 of 80 pixels up, which gives about 0.29 past the dead
    // zone.
    EXPECT_GT(input.joystick().y, 0);
}

}  // namespace
}  // namespace nw::ui::test
