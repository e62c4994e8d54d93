/*
 * Hand-made SDL events go through the translator and the engine events that come out are compared
 * whole, so an extra or missing event fails as well as a wrong value. The translator keeps state
 * between calls: the window size, which fingers are down and how many gamepads are connected.
 * Several tests therefore depend on the order of their steps. The last test sends an event through
 * the input service instead of a list, to show that it takes effect with the next engine step.
 */
#include "engine/input/sdl/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"

namespace nw {
namespace {

using Events = std::vector<InputEvent>;

struct SdlTranslation : ::testing::Test {
    // The mouse and finger positions expected below are worked out from this 800 by 600 window.
    SdlInputTranslator translator{{.windowSize = {800, 600}, .openGamepads = false}};

    // The list is new for each call but the translator is not, so a result holds one event's
    // output while fingers and pads from earlier calls still count.
    Events Of(const SDL_Event& e) {
        Events out;
        translator.Translate(e, out);
        return out;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        // Just the scancode is filled in and the layout-dependent key symbol stays 0, so a
        // translation by symbol would fail here.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlTranslation, KeysGoByTheirPlaceOnTheKeyboard) {
    const std::pair<SDL_Scancode, const char*> cases[] = {{SDL_SCANCODE_W, "w"},
                                                          {SDL_SCANCODE_E, "e"},
                                                          {SDL_SCANCODE_1, "1"},
                                                          {SDL_SCANCODE_0, "0"},
                                                          {SDL_SCANCODE_LSHIFT, "leftShift"},
                                                          {SDL_SCANCODE_RSHIFT, "rightShift"},
                                                          {SDL_SCANCODE_SPACE, "space"},
                                                          {SDL_SCANCODE_TAB, "tab"},
                                                          {SDL_SCANCODE_ESCAPE, "escape"},
                                                          {SDL_SCANCODE_F12, "f12"},
                                                          {SDL_SCANCODE_UP, "upArrow"},
                                                          {SDL_SCANCODE_KP_5, "numpad5"}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(Of(Key(SDL_KEYDOWN, code)), (Events{KeyEvent{name, true}})) << name;
        EXPECT_EQ(Of(Key(SDL_KEYUP, code)), (Events{KeyEvent{name, false}})) << name;
    }
    EXPECT_TRUE(Of(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)).empty()) << "auto-repeat is no new press";
    EXPECT_TRUE(Of(Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE)).empty()) << "keys we do not name";
}

TEST_F(SdlTranslation, TheMouseIsTurnedUpsideUpAndItsTouchCopiesAreDropped) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 150;
    motion.motion.xrel = 4;
    motion.motion.yrel = 3;
    // SDL counts y downwards from the top and the engine upwards from the bottom: 600 - 150 = 450,
    // and a move of 3 down becomes -3. x is left as it is.
    EXPECT_EQ(Of(motion), (Events{MouseMotionEvent{{100, 450}, {4, -3}}}));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_X1;
    click.button.x = 10;
    click.button.y = 0;
    // The top row, y 0, becomes the full height of 600.
    EXPECT_EQ(Of(click), (Events{MouseButtonEvent{MouseButton::Back, true, {10, 600}}}));
    click.type = SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(Of(click), (Events{MouseButtonEvent{MouseButton::Left, false, {10, 600}}}));

    // SDL can send a finger a second time as a mouse event with this id; passing both on would
    // count one touch twice.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    click.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Of(motion).empty());
    EXPECT_TRUE(Of(click).empty());
}

TEST_F(SdlTranslation, FingersBecomeTouchesInPixelsWithSmallReusedIds) {
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // Finger positions are fractions of the window, from the top left: 0.5 * 800 = 400 and (1 -
    // 0.25) * 600 = 450.
    EXPECT_EQ(Of(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f)),
              (Events{TouchEvent{0, TouchPhase::Began, {400, 450}}}));
    EXPECT_EQ(Of(finger(SDL_FINGERDOWN, 77, 0.1f, 0.5f)),
              (Events{TouchEvent{1, TouchPhase::Began, {80, 300}}}));
    EXPECT_EQ(Of(finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f)),
              (Events{TouchEvent{0, TouchPhase::Moved, {600, 450}}}));
    EXPECT_EQ(Of(finger(SDL_FINGERUP, 9001, 0.75f, 0.25f)),
              (Events{TouchEvent{0, TouchPhase::Ended, {600, 450}}}));
    // Finger 77 still holds id 1, so the new finger gets the lowest free one, 0. Its y of 1 is the
    // bottom edge and becomes 0.
    EXPECT_EQ(Of(finger(SDL_FINGERDOWN, 5, 0, 1)), (Events{TouchEvent{0, TouchPhase::Began, {0, 0}}}))
        << "id 0 is free again";
    EXPECT_TRUE(Of(finger(SDL_FINGERUP, 123, 0, 0)).empty()) << "a finger never seen going down";
    SDL_Event fromMouse = finger(SDL_FINGERDOWN, 1, 0, 0);
    // The reverse of the touch-made mouse events: a touch that SDL made from the mouse.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(Of(fromMouse).empty());
}

TEST_F(SdlTranslation, GamepadsComeAndGoAndTheirSticksPointUp) {
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    EXPECT_EQ(Of(added), (Events{DeviceEvent{InputDevice::Gamepad, true}}));
    EXPECT_TRUE(Of(added).empty()) << "a second pad: the gamepad is already there";

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;
    // SDL's stick y is negative when pushed up, so the lowest value becomes +1. The 16-bit range
    // is lopsided, yet both -32768 here and 32767 on the trigger below must give exactly 1.
    EXPECT_EQ(Of(axis), (Events{GamepadAxisEvent{GamepadAxis::LeftStickY, 1}}));
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = 32767;
    EXPECT_EQ(Of(axis), (Events{GamepadAxisEvent{GamepadAxis::RightTrigger, 1}}));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_EQ(Of(button), (Events{GamepadButtonEvent{"buttonSouth", true}}));
    button.type = SDL_CONTROLLERBUTTONUP;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    EXPECT_EQ(Of(button), (Events{GamepadButtonEvent{"dpad/left", false}}));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Two pads were added, so the first removal leaves one and says nothing, the second reports
    // the gamepad gone, and a third has nothing left to remove.
    EXPECT_TRUE(Of(removed).empty());
    EXPECT_EQ(Of(removed), (Events{DeviceEvent{InputDevice::Gamepad, false}}));
    EXPECT_TRUE(Of(removed).empty());
}

TEST_F(SdlTranslation, TheWindowReportsItsSizeAndLosingFocusLetsGo) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.window.data1 = 1024;
    window.window.data2 = 768;
    EXPECT_EQ(Of(window), (Events{ScreenSizeEvent{{1024, 768}}}));
    EXPECT_EQ(translator.windowSize(), Vector2(1024, 768));
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // One reset stands for all held input, as the key and button releases may go to another
    // window.
    EXPECT_EQ(Of(window), (Events{ResetEvent{}}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Of(quit).empty());
}

TEST(SdlInput, TranslatedEventsReachTheServiceInTheNextFrame) {
    Engine engine;
    InputService& input = engine.AddService<InputService>(engine);
    SdlInputTranslator translator({.windowSize = {800, 600}, .openGamepads = false});
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    translator.Translate(e, input);
    // Translating has just queued the key; the state changes in the step below.
    EXPECT_FALSE(input.IsKeyPressed("w"));
    engine.Step();
    EXPECT_TRUE(input.IsKeyPressed("w"));
    // W alone already moves the service's joystick, without any action asset.
    EXPECT_EQ(input.joystick(), Vector2(0, 1));
}

}  // namespace
}  // namespace nw
