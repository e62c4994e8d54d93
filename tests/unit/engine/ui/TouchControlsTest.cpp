// The on-screen controls of a phone: the joystick, the look area and buttons that act while held.
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/LookArea.h"
#include "engine/ui/OnScreenJoystick.h"
#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

// The macros report a line inside this helper, so `what` is what tells one failing step from
// another. They do not end the test: the later checks still run. The tolerance of 1e-3 covers the
// rounding of the scale and stretch arithmetic.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Half way to the rim, past a dead zone of 0.1, is this far once stretched.
constexpr float kHalf = (0.5f - 0.1f) / 0.9f;

// A 400 × 400 drag area left of the centre, its knob in the middle: radius 100, dead zone 0.1.
class JoystickTest : public UiTest {
protected:
    // The knob hangs under the ring and the ring under the area, so moving the ring carries the
    // knob with it, and anchored positions of the knob are offsets from the ring's centre. The
    // area spans -800..-400 by -400..0 in canvas units, which decides which touches below count as
    // inside.
    JoystickTest() {
        GameObject& area = Element("Stick", {-600, -200}, {400, 400});
        area.AddComponent<Image>();
        stick = &area.AddComponent<OnScreenJoystick>();
        GameObject& ring = Element("Ring", {0, 0}, {200, 200}, &area);
        ring.AddComponent<Image>();
        knob = RectTransform::Find(Element("Knob", {0, 0}, {80, 80}, &ring));
        knob->gameObject().AddComponent<Image>();
        stick->background = RectTransform::Find(ring);
        stick->knob = knob;
        // One frame runs with the whole tree in place before a test sends its first touch.
        engine.Step();
    }
    // Must match the position given to "Stick" in the constructor, as every offset in the tests is
    // measured from it.
    static constexpr Vector2 kCentre{-600, -200};
    OnScreenJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

// One touch is carried through press, drags and release, with the stick's value, the input
// service's value and the knob checked after each move. The three must agree, since other code may
// read the service instead of the stick.
TEST_F(JoystickTest, TheKnobFollowsATouchWithinTheRadiusAndTheValueFeedsTheInputService) {
    Touch(TouchPhase::Began, Screen(kCentre));
    EXPECT_TRUE(stick->held());
    ExpectNear(stick->value(), {0, 0}, "pressed in the middle");

    struct Step {
        Vector2 offset;  // of the touch from the centre, pixels (one unit a pixel here)
        Vector2 value;   // of the stick
        Vector2 knobAt;  // the knob's anchored position
        const char* what;
    };
    // The knob shows the raw offset while the value is stretched: 5 of 100 is 0.05, under the dead
    // zone, so the value is zero though the knob moves 5. At 50 the value is (0.5 - 0.1) / 0.9,
    // about 0.444. The offset (300, 400) is 500 long, so it is cut to 100 along the same
    // direction, giving the knob (60, 80) and the value (0.6, 0.8).
    for (const Step& s : {Step{{5, 0}, {0, 0}, {5, 0}, "within the dead zone"},
                          Step{{50, 0}, {kHalf, 0}, {50, 0}, "half way: stretched past the dead zone"},
                          Step{{0, -100}, {0, -1}, {0, -100}, "at the rim"},
                          Step{{300, 400}, {0.6f, 0.8f}, {60, 80}, "beyond the rim the knob stays on it"}}) {
        // Offsets are taken from the centre and not from the previous step, so the rows do not
        // build on one another.
        Touch(TouchPhase::Moved, Screen(kCentre + s.offset));
        ExpectNear(stick->value(), s.value, s.what);
        ExpectNear(input.joystick(), s.value, s.what);
        ExpectNear(knob->anchoredPosition(), s.knobAt, s.what);
    }
    // The release happens at (-300, 200), outside the drag area, and still has to reach the stick
    // that owns the touch.
    Touch(TouchPhase::Ended, Screen(kCentre + Vector2(300, 400)));
    EXPECT_FALSE(stick->held());
    ExpectNear(stick->value(), {0, 0}, "let go");
    ExpectNear(input.joystick(), {0, 0}, "let go");
    ExpectNear(knob->anchoredPosition(), {0, 0}, "back in the middle");

    // The keys drive the same value as before, and the stick reads them.
    input.QueueEvent(KeyEvent{"d", true});
    engine.Step();
    // No touch is down here, so direction() is giving what the keyboard feeds into the input
    // service.
    ExpectNear(stick->direction(), {1, 0}, "D");
}

// Ownership is decided when a touch begins and kept by its id until that touch ends. Ids 1, 2 and
// 3 stand for a finger from outside, the owner and a late one.
TEST_F(JoystickTest, OnlyATouchThatStartsInTheAreaTakesItAndOthersAreIgnoredMeanwhile) {
    // The canvas centre lies outside the area, whose right edge is at -400.
    Touch(TouchPhase::Began, Screen({0, 0}), 1);
    Touch(TouchPhase::Moved, Screen(kCentre + Vector2(0, 100)), 1);
    EXPECT_FALSE(stick->held()) << "dragged in from outside";
    Touch(TouchPhase::Ended, Screen(kCentre), 1);

    Touch(TouchPhase::Began, Screen(kCentre), 2);
    Touch(TouchPhase::Began, Screen(kCentre + Vector2(-100, 0)), 3);
    Touch(TouchPhase::Moved, Screen(kCentre + Vector2(-100, 100)), 3);
    ExpectNear(stick->value(), {0, 0}, "a second finger on the area moves nothing");
    // Only the end of the owning touch may release the stick, so lifting finger 3 leaves it held
    // by finger 2.
    Touch(TouchPhase::Ended, Screen(kCentre), 3);
    EXPECT_TRUE(stick->held()) << "nor does it let go";
    Touch(TouchPhase::Moved, Screen(kCentre + Vector2(0, 100)), 2);
    ExpectNear(stick->value(), {0, 1}, "the first still drives it");
    Touch(TouchPhase::Ended, Screen(kCentre), 2);

    // With the pointer free, the mouse is a finger.
    input.QueueEvent(MouseButtonEvent{MouseButton::Left, true, Screen(kCentre)});
    // Press and motion are queued for the same frame, so the stick has to handle them in order:
    // first take the pointer at the centre, then follow it 100 units to the left.
    input.QueueEvent(MouseMotionEvent{Screen(kCentre + Vector2(-100, 0)), {-100, 0}});
    engine.Step();
    ExpectNear(input.joystick(), {-1, 0}, "dragged with the mouse");
    input.QueueEvent(MouseButtonEvent{MouseButton::Left, false, Screen(kCentre + Vector2(-100, 0))});
    engine.Step();
    ExpectNear(input.joystick(), {0, 0}, "released with the mouse");

    // Switched off while held, it lets go.
    Touch(TouchPhase::Began, Screen(kCentre + Vector2(0, 50)));
    // A stick that does not float measures from its ring's centre, so a press 50 units above it
    // gives a value without any drag.
    EXPECT_GT(input.joystick().y, 0);
    // No frame runs between this call and the checks: disabling must itself clear the service's
    // value and recentre the knob, or the player would keep walking with nothing held.
    stick->SetEnabled(false);
    ExpectNear(input.joystick(), {0, 0}, "disabled");
    ExpectNear(knob->anchoredPosition(), {0, 0}, "disabled");
}

// The first half covers the floating mode, the second the conversion from pixels to canvas units.
TEST_F(JoystickTest, AFloatingStickCentresWhereTheTouchStartsAndUnitsFollowTheCanvasScale) {
    stick->floating = true;
    RectTransform& ring = *stick->background.Get();
    Touch(TouchPhase::Began, Screen(kCentre + Vector2(150, -100)));
    ExpectNear(ring.anchoredPosition(), {150, -100}, "the ring jumps under the finger");
    ExpectNear(stick->value(), {0, 0}, "and the stick is centred there");
    // The touch is now at (150, -50) from the area's centre but only 50 above its start, so the
    // value is kHalf straight up. Measured from the area's centre it would point mostly to the
    // right.
    Touch(TouchPhase::Moved, Screen(kCentre + Vector2(150, -50)));
    ExpectNear(stick->value(), {0, kHalf}, "measured from where it started");
    Touch(TouchPhase::Ended, Screen(kCentre));
    ExpectNear(ring.anchoredPosition(), {0, 0}, "and goes back");

    // On a half-size screen a unit is half a pixel: the same stick needs half the drag.
    stick->floating = false;
    ui.SetScreenSize({960, 540});
    engine.Step();
    // The screen's centre plus the stick's position at half scale: (480 - 300, 270 - 100) = (180,
    // 170). A drag of 25 pixels divided by the scale of 0.5 is 50 units, again half the radius.
    const Vector2 centre = Vector2(480, 270) + kCentre * 0.5f;
    Touch(TouchPhase::Began, centre);
    Touch(TouchPhase::Moved, centre + Vector2(25, 0));
    ExpectNear(stick->value(), {kHalf, 0}, "25 pixels are 50 units");
}

// Counts the operations a held button calls.
struct Runner final : Component {
    int pressed = 0, held = 0, released = 0;
    void Press() { ++pressed; }
    void Hold() { ++held; }
    void Release() { ++released; }
};

class HoldButtonTest : public UiTest {
protected:
    // The operations are registered before the references are parsed, because Parse() is given the
    // registry in which their names are looked up. The counters sit on the canvas object and not
    // on the button.
    HoldButtonTest() {
        registry.Component<Runner>("Runner")
            .Operation("Press", &Runner::Press)
            .Operation("Hold", &Runner::Hold)
            .Operation("Release", &Runner::Release);
        runner = &canvasObject->AddComponent<Runner>();
        GameObject& go = Element("Run", {600, -300}, {160, 160});
        go.AddComponent<Image>();
        button = &go.AddComponent<HoldButton>();
        button->onPress.push_back(content::OperationRef::Parse("Runner.Press", registry));
        button->onHold.push_back(content::OperationRef::Parse("Runner.Hold", registry));
        button->onRelease.push_back(content::OperationRef::Parse("Runner.Release", registry));
        button->heldKey = "shift";
        engine.Step();
    }
    // Asks the input service and not the button, so it shows what other readers of the key would
    // see, including its delay of a frame.
    bool ShiftDown() const { return input.IsControlPressed("<Keyboard>/shift"); }

    content::TypeRegistry registry;
    Runner* runner = nullptr;
    HoldButton* button = nullptr;
    static constexpr Vector2 kAt{600, -300};
};

// The counts follow from one frame run by each Touch() call: Hold is called once in the press
// frame, four times in RunFrames(4) and once in the frame of the move, six in all. The release
// frame adds none.
TEST_F(HoldButtonTest, AHeldButtonActsEveryFrameUntilItsTouchLiftsAndHoldsItsKey) {
    Touch(TouchPhase::Began, Screen(kAt));
    EXPECT_TRUE(button->pressedThisFrame());
    EXPECT_TRUE(button->held());
    EXPECT_EQ(runner->pressed, 1);
    EXPECT_EQ(runner->held, 1) << "held in the frame it was pressed";
    EXPECT_FALSE(ShiftDown()) << "the key goes down in the next input phase";

    engine.RunFrames(4);
    EXPECT_FALSE(button->pressedThisFrame());
    EXPECT_EQ(runner->held, 5) << "once a frame";
    EXPECT_TRUE(ShiftDown());

    // The button reaches 80 units either side of its centre, so 400 to the right is well off it.
    Touch(TouchPhase::Moved, Screen(kAt + Vector2(400, 0)));
    EXPECT_TRUE(button->held()) << "a thumb that slides off still holds it";
    Touch(TouchPhase::Ended, Screen(kAt + Vector2(400, 0)));
    EXPECT_TRUE(button->releasedThisFrame());
    EXPECT_FALSE(button->held());
    EXPECT_EQ(runner->held, 6);
    EXPECT_EQ(runner->released, 1);
    engine.Step();
    EXPECT_FALSE(button->releasedThisFrame());
    EXPECT_FALSE(ShiftDown());
    EXPECT_EQ(runner->held, 6);
    EXPECT_EQ(runner->pressed, 1);

    // A tap within one frame is one frame held.
    input.QueueEvent(TouchEvent{0, TouchPhase::Began, Screen(kAt)});
    input.QueueEvent(TouchEvent{0, TouchPhase::Ended, Screen(kAt)});
    engine.RunFrames(3);
    EXPECT_EQ(runner->pressed, 2);
    EXPECT_EQ(runner->held, 7);
    EXPECT_EQ(runner->released, 2);
}

// The button counts as one press however many pointers are on it: the second finger calls no
// Press, and Release waits for the last finger to lift.
TEST_F(HoldButtonTest, TwoFingersTheMouseAndLosingInteractivityOrBeingDisabled) {
    Touch(TouchPhase::Began, Screen(kAt), 1);
    Touch(TouchPhase::Began, Screen(kAt + Vector2(20, 20)), 2);
    Touch(TouchPhase::Ended, Screen(kAt), 1);
    EXPECT_TRUE(button->held()) << "the second finger still holds it";
    Touch(TouchPhase::Ended, Screen(kAt), 2);
    EXPECT_FALSE(button->held());
    EXPECT_EQ(runner->pressed, 1);
    EXPECT_EQ(runner->released, 1);

    input.QueueEvent(MouseButtonEvent{MouseButton::Left, true, Screen(kAt)});
    engine.RunFrames(2);
    EXPECT_TRUE(button->held()) << "the free mouse pointer holds it";
    button->interactable = false;
    // Losing interactivity takes effect in the next frame, with the mouse button still down, and
    // calls Release as a normal lift would.
    engine.Step();
    EXPECT_FALSE(button->held()) << "no longer interactable";
    EXPECT_EQ(runner->released, 2);
    // The mouse button is let go before the next touches, so that it cannot be what holds the
    // button later on.
    input.QueueEvent(MouseButtonEvent{MouseButton::Left, false, Screen(kAt)});
    engine.Step();
    Touch(TouchPhase::Began, Screen(kAt));
    EXPECT_FALSE(button->held()) << "a press on a button that is not interactable";
    Touch(TouchPhase::Ended, Screen(kAt));

    button->interactable = true;
    Touch(TouchPhase::Began, Screen(kAt));
    engine.Step();
    EXPECT_TRUE(ShiftDown());
    // Disabling calls Release at once, before a frame runs, while the key needs the next frame to
    // go up. The count is 3 because the refused press above added no release.
    button->SetEnabled(false);
    EXPECT_EQ(runner->released, 3);
    engine.Step();
    EXPECT_FALSE(ShiftDown()) << "the key goes up with it";
}

// The right 55 % of the screen turns the view; a button sits on it.
class LookAreaTest : public UiTest {
protected:
    // With sizeDelta at zero the rect is exactly the span between its anchors: x from 0.45 × 1920
    // = 864 to 1920, over the full height. The image added after it lies on top and takes the
    // touches in its own rect.
    LookAreaTest() {
        GameObject& go = Element("Look", {0, 0}, {0, 0});
        RectTransform& rt = *RectTransform::Find(go);
        rt.anchorMin = {0.45f, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        look = &go.AddComponent<LookArea>();
        look->sensitivity = 2;
        AddImage("Interact", {700, 0}, {200, 200});  // x 1560..1760, y 440..640
        engine.Step();
    }
    LookArea* look = nullptr;
};

// Each row is a full press, drag, pause and release on the same look area, so a row that failed to
// let go would disturb the next.
TEST_F(LookAreaTest, DragsThatStartInTheAreaOverNoButtonTurnTheView) {
    struct Drag {
        const char* what;
        int touchId;
        Vector2 from;
        bool looks;
    };
    for (const Drag& d :
         {Drag{"on the right", 1, {1200, 300}, true}, Drag{"on the left", 2, {600, 300}, false},
          Drag{"on a button over the area", 3, {1660, 540}, false},
          Drag{"with the mouse", InputService::kMouseTouchId, {1200, 300}, true}}) {
        SCOPED_TRACE(d.what);
        const bool mouse = d.touchId == InputService::kMouseTouchId;
        if (mouse) {
            input.QueueEvent(MouseButtonEvent{MouseButton::Left, true, d.from});
            engine.Step();
        } else {
            Touch(TouchPhase::Began, d.from, d.touchId);
        }
        EXPECT_EQ(look->delta(), Vector2(0)) << "a press alone";
        // Into the area, across it: only where the drag started counts.
        const Vector2 to = d.from + Vector2(500, 10);
        if (mouse) {
            input.QueueEvent(MouseMotionEvent{to, {500, 10}});
            engine.Step();
        } else {
            Touch(TouchPhase::Moved, to, d.touchId);
        }
        EXPECT_EQ(look->rawDelta(), d.looks ? Vector2(500, 10) : Vector2(0));
        EXPECT_EQ(look->delta(), d.looks ? Vector2(1000, 20) : Vector2(0)) << "times the sensitivity";
        EXPECT_EQ(look->dragging(), d.looks);
        engine.Step();
        EXPECT_EQ(look->delta(), Vector2(0)) << "a frame without movement";
        if (mouse) {
            input.QueueEvent(MouseButtonEvent{MouseButton::Left, false, to});
            engine.Step();
        } else {
            // The end event carries a position of its own, 4 pixels from the last move. That step
            // has to be reported in the frame of the release, though the touch is already over.
            Touch(TouchPhase::Ended, to + Vector2(-4, 0), d.touchId);
            EXPECT_EQ(look->rawDelta(), d.looks ? Vector2(-4, 0) : Vector2(0)) << "the last movement counts";
        }
        engine.Step();
        EXPECT_FALSE(look->dragging());
    }

    // Two fingers add up; a disabled area reads nothing.
    Touch(TouchPhase::Began, {1000, 200}, 4);
    Touch(TouchPhase::Began, {1400, 800}, 5);
    // Both moves are queued for one frame so that their deltas are summed: (10, 0) + (0, 5) = (10,
    // 5).
    input.QueueEvent(TouchEvent{4, TouchPhase::Moved, {1010, 200}});
    input.QueueEvent(TouchEvent{5, TouchPhase::Moved, {1400, 805}});
    engine.Step();
    EXPECT_EQ(look->rawDelta(), Vector2(10, 5));
    // The pending delta must be cleared by the call itself. Fingers 4 and 5 are still down, so the
    // move that follows also shows that an existing drag is not read while disabled.
    look->SetEnabled(false);
    EXPECT_EQ(look->rawDelta(), Vector2(0));
    Touch(TouchPhase::Moved, {1020, 200}, 4);
    EXPECT_EQ(look->rawDelta(), Vector2(0));
}

// With the pointer locked, relative motion turns the view without a press and regardless of
// position: the events sit at (0, 0), left of the area. Motions of one frame add up, (7, -3) + (1,
// 1) = (8, -2), and are then doubled by the sensitivity.
TEST_F(LookAreaTest, TheLockedPointersMouseLookArrivesTheSameWay) {
    ApplicationServices& app =
        ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
    app.SetPointerLocked(true);
    engine.Step();
    input.QueueEvent(MouseMotionEvent{{0, 0}, {7, -3}});
    input.QueueEvent(MouseMotionEvent{{0, 0}, {1, 1}});
    engine.Step();
    EXPECT_EQ(look->rawDelta(), Vector2(8, -2));
    EXPECT_EQ(look->delta(), Vector2(16, -4));
    engine.Step();
    EXPECT_EQ(look->delta(), Vector2(0));
    app.SetPointerLocked(false);
    // A frame runs after each change of the lock before motion is sent, so the motion is handled
    // under the new state.
    engine.Step();
    input.QueueEvent(MouseMotionEvent{{5, 5}, {7, -3}});
    engine.Step();
    EXPECT_EQ(look->delta(), Vector2(0)) << "a free pointer moving without a press looks nowhere";
    EXPECT_FALSE(look->dragging());
}

}  // namespace
}  // namespace nw::ui::test
