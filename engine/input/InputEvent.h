#pragma once
// Platform input as our own events. The windowed platform translates SDL events into these
// (engine/input/sdl), scripts and replays produce them directly, and the service consumes them in
// the input phase of the next frame.
//
// Each event has a one-line text form, used by scripts and recordings:
//   key down e                  key up leftShift
//   mouse move 640 360 4 -2     (position x y, movement dx dy)
//   mouse down Left 640 360     mouse up Left 640 360
//   pad down buttonSouth        pad axis LeftStickX 0.5
//   touch Began 0 512 300       (phase id x y; phases Began, Moved, Ended, Canceled)
//   joystick 0 1                (the on-screen joystick's own value)
//   device Gamepad added        device Gamepad removed
//   screen 1280 720             reset   (everything released, as when the window loses focus)
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"

namespace nw {

// Keys go by their control names: "a".."z", "0".."9", "space", "enter", "escape", "tab",
// "leftShift", "upArrow", "f1"... ("shift", "ctrl" and "alt" stand for the left key).
struct KeyEvent {
    std::string key;
    bool down = true;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

struct MouseMotionEvent {
    Vector2 position{0};
    Vector2 delta{0};
    friend bool operator==(const MouseMotionEvent&, const MouseMotionEvent&) = default;
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
    Vector2 position{0};
    friend bool operator==(const MouseButtonEvent&, const MouseButtonEvent&) = default;
};

// Buttons go by their control names: "buttonSouth", "buttonEast", "start", "leftShoulder", "dpad/up"...
struct GamepadButtonEvent {
    std::string button;
    bool down = true;
    friend bool operator==(const GamepadButtonEvent&, const GamepadButtonEvent&) = default;
};

struct GamepadAxisEvent {
    GamepadAxis axis = GamepadAxis::LeftStickX;
    float value = 0;
    friend bool operator==(const GamepadAxisEvent&, const GamepadAxisEvent&) = default;
};

// A finger: Began, Moved, Ended or Canceled (stationary is what a touch is when nothing arrives).
struct TouchEvent {
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0};
    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

// The on-screen joystick's value from its own control (a script, or the interface's stick).
struct JoystickEvent {
    Vector2 value{0};
    friend bool operator==(const JoystickEvent&, const JoystickEvent&) = default;
};

struct DeviceEvent {
    InputDevice device = InputDevice::Gamepad;
    bool present = true;
    friend bool operator==(const DeviceEvent&, const DeviceEvent&) = default;
};

struct ScreenSizeEvent {
    Vector2 size{1280, 720};
    friend bool operator==(const ScreenSizeEvent&, const ScreenSizeEvent&) = default;
};

// Releases every key and button and cancels every touch.
struct ResetEvent {
    friend bool operator==(const ResetEvent&, const ResetEvent&) = default;
};

using InputEvent =
    std::variant<KeyEvent, MouseMotionEvent, MouseButtonEvent, GamepadButtonEvent, GamepadAxisEvent,
                 TouchEvent, JoystickEvent, DeviceEvent, ScreenSizeEvent, ResetEvent>;

// The text form above. Numbers are written so that reading them back gives the same value.
std::string FormatInputEvent(const InputEvent& event);
// Throws std::invalid_argument saying what is wrong with the line.
InputEvent ParseInputEvent(std::string_view line);

}  // namespace nw
