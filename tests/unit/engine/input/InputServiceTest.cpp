/*
 * Checks how the input service turns queued events into touches, a joystick value and raw control
 * readings, one frame at a time. The tests pass events to Frame and then read the service, so an
 * expectation describes the state after that frame. Mouse input becomes touches in two ways: with
 * the pointer locked, movement drives a look touch, and with it free, the left button drives a
 * mouse touch. The fixtures switch touch tracking on first, because the touch list stays empty
 * without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/InputService.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/platform/NullApplicationServices.h"
#include "tests/unit/engine/input/InputTestSupport.h"

namespace nw::input_test {
namespace {

using Touches = std::vector<Touch>;

// The constructor's enable counts as one, which the tracking test below includes in its sums.
struct TouchTest : InputFixture {
    TouchTest() { input.EnableTouchTracking(); }
    const Touches& touches() const { return input.activeTouches(); }
};

TEST_F(TouchTest, ATouchGoesThroughItsPhasesFrameByFrame) {
    Frame({TouchEvent{3, TouchPhase::Began, {100, 200}}});
    EXPECT_EQ(touches(), (Touches{{3, TouchPhase::Began, {100, 200}, {0, 0}}}));
    EXPECT_TRUE(input.IsDevicePresent(InputDevice::Touchscreen));
    Frame();
    EXPECT_EQ(touches(), (Touches{{3, TouchPhase::Stationary, {100, 200}, {0, 0}}}));
    // Two moves in one frame merge into one touch: from (100, 200) to (120, 190) is a delta of
    // (20, -10).
    Frame({TouchEvent{3, TouchPhase::Moved, {110, 195}}, TouchEvent{3, TouchPhase::Moved, {120, 190}}});
    EXPECT_EQ(touches(), (Touches{{3, TouchPhase::Moved, {120, 190}, {20, -10}}}))
        << "the frame's whole movement";
    Frame({TouchEvent{3, TouchPhase::Ended, {121, 190}}});
    EXPECT_EQ(touches(), (Touches{{3, TouchPhase::Ended, {121, 190}, {1, 0}}}));
    Frame();
    EXPECT_TRUE(touches().empty());
}

TEST_F(TouchTest, ATapWithinOneFrameIsSeenBeganThenEnded) {
    Frame({TouchEvent{0, TouchPhase::Began, {50, 60}}, TouchEvent{0, TouchPhase::Ended, {50, 60}},
           TouchEvent{1, TouchPhase::Began, {500, 60}}});
    EXPECT_EQ(touches(),
              (Touches{{0, TouchPhase::Began, {50, 60}, {0, 0}}, {1, TouchPhase::Began, {500, 60}, {0, 0}}}));
    // The end that arrived with the beginning was held back to this frame, so code that polls once
    // per frame sees both phases. The other touch moves on to Stationary meanwhile.
    Frame();
    EXPECT_EQ(touches(), (Touches{{0, TouchPhase::Ended, {50, 60}, {0, 0}},
                                  {1, TouchPhase::Stationary, {500, 60}, {0, 0}}}));
    Frame();
    EXPECT_EQ(touches().size(), 1u);
}

TEST_F(TouchTest, TrackingIsCountedAndAnEmptyListWhileOff) {
    Frame({TouchEvent{0, TouchPhase::Began, {1, 1}}});
    // The count goes from 1 to 2 here, then to 1 and to 0, and the extra disable must leave it at
    // 0. Were it to reach -1, the final enable would only bring it back to 0 and the list would
    // stay empty.
    input.EnableTouchTracking();
    input.DisableTouchTracking();
    EXPECT_EQ(touches().size(), 1u) << "one enable is still in force";
    input.DisableTouchTracking();
    input.DisableTouchTracking();  // one too many does no harm
    EXPECT_FALSE(input.touchTrackingEnabled());
    EXPECT_TRUE(touches().empty());
    input.EnableTouchTracking();
    EXPECT_EQ(touches().size(), 1u) << "touches are followed while tracking is off";
}

TEST_F(TouchTest, ThePointerOverElementTestIsAskedWithTheTouchId) {
    EXPECT_FALSE(input.IsPointerOverElement({10, 10}, 0)) << "no interface yet: nothing is over an element";
    std::vector<int> asked;
    // The lambda refers to the local vector, so it must not be called after the test body has
    // returned.
    input.SetPointerOverElementTest([&](Vector2 p, int id) {
        asked.push_back(id);
        return p.x < 100;
    });
    EXPECT_TRUE(input.IsPointerOverElement({10, 10}, 4));
    EXPECT_FALSE(input.IsPointerOverElement({200, 10}, 5));
    EXPECT_EQ(asked, (std::vector<int>{4, 5}));
}

// ---------------------------------------------------------------------------------------------
// Desktop adaptations

TEST_F(InputFixture, KeysAndTheGamepadStickDriveTheJoystickWithinTheUnitCircle) {
    struct Case {
        std::vector<InputEvent> events;
        Vector2 expected;
    };
    const float d = 0.70710677f;
    // Contributions are added, and a sum longer than 1 is scaled back to length 1: joystick (0, 1)
    // plus the d key gives (1, 1), which becomes (d, d), and (3, 4) of length 5 becomes (0.6,
    // 0.8). Shorter values such as (0.25, 0.5) stay as they are. Stick values past the dead zone
    // are rescaled, so 0.575 reads as 0.5.
    const Case cases[] = {
        {{KeyEvent{"w", true}}, {0, 1}},
        {{KeyEvent{"a", true}}, {-1, 0}},
        {{KeyEvent{"s", true}, KeyEvent{"d", true}}, {d, -d}},
        {{KeyEvent{"w", true}, KeyEvent{"s", true}}, {0, 0}},
        {{GamepadAxisEvent{GamepadAxis::LeftStickX, 0.1f}}, {0, 0}},  // inside the dead zone
        {{GamepadAxisEvent{GamepadAxis::LeftStickY, -1}}, {0, -1}},
        {{GamepadAxisEvent{GamepadAxis::LeftStickX, 0.575f}}, {0.5f, 0}},
        {{JoystickEvent{{0.25f, 0.5f}}}, {0.25f, 0.5f}},
        {{JoystickEvent{{0, 1}}, KeyEvent{"d", true}}, {d, d}},
        {{JoystickEvent{{3, 4}}}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        Frame(c.events);
        EXPECT_NEAR(input.joystick().x, c.expected.x, 1e-5f) << FormatInputEvent(c.events.front());
        EXPECT_NEAR(input.joystick().y, c.expected.y, 1e-5f) << FormatInputEvent(c.events.front());
        // The rows share one service, so without the reset a held key or stick would leak into the
        // next row.
        Frame({ResetEvent{}});
        EXPECT_EQ(input.joystick(), Vector2(0)) << "a reset lets go of everything";
    }
}

struct PointerTest : InputFixture {
    // As a member this is initialized after the base fixture has its engine and before the
    // constructor body runs the first frame.
    ApplicationServices& app =
        ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
    PointerTest() {
        input.EnableTouchTracking();
        Frame({ScreenSizeEvent{{1000, 500}}});
    }
    const Touches& touches() const { return input.activeTouches(); }
};

TEST_F(PointerTest, ALockedPointerLooksWithADragOnTheRightAndUnlockingCancelsIt) {
    app.SetPointerLocked(true);
    Frame();
    // The look touch sits at three quarters of the width and half the height: 1000 * 0.75 and 500
    // * 0.5. It stays there while the mouse moves, and only the delta changes, here to (5 + 1, 2 -
    // 1) = (6, 1).
    const Vector2 at(750, 250);
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Began, at, {0, 0}}}));
    Frame({MouseMotionEvent{{0, 0}, {5, 2}}, MouseMotionEvent{{0, 0}, {1, -1}}});
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Moved, at, {6, 1}}}));
    Frame();
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Stationary, at, {0, 0}}}));
    Frame({MouseButtonEvent{MouseButton::Left, true, {10, 10}},
           MouseButtonEvent{MouseButton::Left, false, {10, 10}}});
    EXPECT_EQ(touches().size(), 1u) << "a click with the pointer locked is no tap";

    app.SetPointerLocked(false);
    Frame();
    // Canceled, not ended: an ended touch would be taken for a tap.
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Canceled, at, {0, 0}}}));
    Frame({MouseMotionEvent{{20, 20}, {9, 9}}});
    EXPECT_TRUE(touches().empty());
}

TEST_F(PointerTest, AFreePointerTapsWithAClickAndDragsWithTheButtonHeld) {
    Frame({MouseMotionEvent{{300, 200}, {4, 4}}});
    EXPECT_TRUE(touches().empty()) << "moving without the button is no touch";
    Frame({MouseButtonEvent{MouseButton::Left, true, {300, 200}},
           MouseButtonEvent{MouseButton::Left, false, {300, 200}}});
    EXPECT_EQ(touches(), (Touches{{InputService::kMouseTouchId, TouchPhase::Began, {300, 200}, {0, 0}}}));
    Frame();
    EXPECT_EQ(touches(), (Touches{{InputService::kMouseTouchId, TouchPhase::Ended, {300, 200}, {0, 0}}}));
    Frame({MouseButtonEvent{MouseButton::Right, true, {300, 200}}});
    EXPECT_TRUE(touches().empty()) << "only the left button taps";

    // Press and move are in separate frames, so the touch has already begun and the next frame can
    // show it as Moved.
    Frame({MouseButtonEvent{MouseButton::Left, true, {100, 100}}});
    Frame({MouseMotionEvent{{130, 90}, {30, -10}}});
    EXPECT_EQ(touches(), (Touches{{InputService::kMouseTouchId, TouchPhase::Moved, {130, 90}, {30, -10}}}));
    // Locking the pointer mid-press takes the press away rather than letting it land as a tap.
    app.SetPointerLocked(true);
    Frame({MouseButtonEvent{MouseButton::Left, false, {130, 90}}});
    // A fatal check, because the lines below index both entries: the canceled mouse touch first,
    // then the new look touch.
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(touches()[1].touchId, InputService::kLookTouchId);
}

// This fixture installs no application services, so the lock state can only come from the
// SetPointerLocked calls on the input service.
TEST_F(TouchTest, ThePushedPointerLockDecidesWhetherTheMouseLooksOrTaps) {
    Frame({ScreenSizeEvent{{1000, 500}}});
    const InputEvent click[] = {MouseButtonEvent{MouseButton::Left, true, {10, 10}},
                                MouseButtonEvent{MouseButton::Left, false, {10, 10}}};
    input.SetPointerLocked(true);
    EXPECT_TRUE(input.pointerLocked());
    // Movement in the frame where the look touch begins is not lost: it is already Began and
    // carries the delta (3, 4).
    Frame({MouseMotionEvent{{0, 0}, {3, 4}}, click[0], click[1]});
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Began, {750, 250}, {3, 4}}}))
        << "locked, with no application services: the mouse looks and the click is no tap";

    input.SetPointerLocked(false);
    // One frame both cancels the look touch and begins the tap, so the list holds the two side by
    // side.
    Frame({click[0], click[1]});
    EXPECT_EQ(touches(), (Touches{{InputService::kLookTouchId, TouchPhase::Canceled, {750, 250}, {0, 0}},
                                  {InputService::kMouseTouchId, TouchPhase::Began, {10, 10}, {0, 0}}}));
}

TEST_F(InputFixture, ScreenSizeAndRawControlsFollowTheirEvents) {
    EXPECT_EQ(input.screenSize(), Vector2(1280, 720));
    // The left shift key also answers to the plain name shift, but not to rightShift. The event
    // with an unknown key name must pass without an exception and without disturbing the others.
    Frame({ScreenSizeEvent{{800, 600}}, KeyEvent{"leftShift", true}, MouseMotionEvent{{5, 6}, {1, 1}},
           KeyEvent{"noSuchKey", true}});
    EXPECT_EQ(input.screenSize(), Vector2(800, 600));
    EXPECT_TRUE(input.IsKeyPressed("shift"));
    EXPECT_TRUE(input.IsControlPressed("<Keyboard>/shift"));
    EXPECT_FALSE(input.IsControlPressed("<Keyboard>/rightShift"));
    EXPECT_EQ(input.mousePosition(), Vector2(5, 6));
    EXPECT_EQ(input.ReadControl("<Mouse>/delta"), Vector2(1, 1));
    // A control that does not exist reads as zero instead of raising an error.
    EXPECT_EQ(input.ReadControl("<Joystick>/trigger"), Vector2(0));
    Frame();
    EXPECT_EQ(input.ReadControl("<Mouse>/delta"), Vector2(0)) << "movement is per frame";
}

}  // namespace
}  // namespace nw::input_test
