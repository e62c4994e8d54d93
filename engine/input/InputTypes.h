#pragma once
// Names shared by the input service, the action system and the event streams. Screen positions are in
// window pixels with the origin at the bottom-left corner and y growing upwards; a movement up the
// screen has a positive y.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace nw {

// Joystick names a device the service does not model: its bindings stay inert.
NW_ENUM(InputDevice, Keyboard, Mouse, Gamepad, Touchscreen, Joystick)
NW_ENUM(MouseButton, Left, Right, Middle, Back, Forward)
// Stick axes run from -1 to 1 with up and right positive; triggers from 0 to 1.
NW_ENUM(GamepadAxis, LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger)
NW_ENUM(TouchPhase, None, Began, Moved, Stationary, Ended, Canceled)
NW_ENUM(InputActionType, Value, Button, PassThrough)
NW_ENUM(InputActionPhase, Disabled, Waiting, Started, Performed, Canceled)

// One entry of the active touches list.
struct Touch {
    int touchId = 0;
    TouchPhase phase = TouchPhase::None;
    Vector2 screenPosition{0};
    Vector2 delta{0};  // movement since the last frame
    friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace nw
