#pragma once
// The controls the service models and the state they read from. Bindings name them with paths such
// as "<Keyboard>/e", "<Mouse>/delta", "<Gamepad>/leftStick" or "<Touchscreen>/primaryTouch/press";
// names compare without regard to case.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"

namespace nw::detail {

enum class ControlKind : std::uint8_t { Button, Axis, Vector2 };

struct ControlRef {
    InputDevice device = InputDevice::Keyboard;
    std::uint16_t control = 0;
    ControlKind kind = ControlKind::Button;
};

// Physical keys, by index. Unknown names give -1. "shift", "ctrl" and "alt" name the left key here.
int KeyIndex(std::string_view name);
std::string_view KeyName(int index);
int KeyCount();
// Gamepad buttons, by index ("buttonSouth"...); -1 when unknown.
int GamepadButtonIndex(std::string_view name);
std::string_view GamepadButtonName(int index);
int GamepadButtonCount();

struct ResolvedPath {
    enum class Status { Resolved, AbsentDevice, Invalid };
    Status status = Status::Invalid;
    ControlRef control;
    std::string error;  // for Invalid
};
// A device the service does not model (Joystick, Pen...) resolves as AbsentDevice; a modelled device
// with an unknown control, or a path that is not "<Device>/control", is Invalid.
ResolvedPath ResolveControlPath(std::string_view path);

struct InputState {
    std::array<bool, 5> present{};  // by InputDevice
    std::vector<std::uint8_t> keys = std::vector<std::uint8_t>(static_cast<std::size_t>(KeyCount()), 0);
    std::array<bool, 5> mouseButtons{};
    Vector2 mousePosition{0};
    Vector2 mouseDelta{0};  // summed over the frame
    std::vector<std::uint8_t> padButtons =
        std::vector<std::uint8_t>(static_cast<std::size_t>(GamepadButtonCount()), 0);
    std::array<float, 6> padAxes{};  // by GamepadAxis
    bool touchPressed = false;       // the primary touch of the touch screen
    Vector2 touchPosition{0};
    Vector2 touchDelta{0};

    bool Present(InputDevice device) const { return present[static_cast<std::size_t>(device)]; }
    bool KeyDown(int index) const { return index >= 0 && keys[static_cast<std::size_t>(index)] != 0; }
    Vector2 LeftStick() const { return {padAxes[0], padAxes[1]}; }
    // The control's value: buttons read (0 or 1, 0), axes (v, 0); zero while the device is absent.
    Vector2 Read(const ControlRef& control) const;
    // Releases everything a device holds.
    void ClearDevice(InputDevice device);
};

// How far a control's value is from rest: the length of a vector, the size of an axis.
float Actuation(Vector2 value, ControlKind kind);

}  // namespace nw::detail
