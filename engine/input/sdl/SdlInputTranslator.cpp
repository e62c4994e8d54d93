/*
 * Translates SDL events into the engine's input events, with positions measured from the bottom
 * left of the window instead of SDL's top left. Lookup functions map SDL codes to control names
 * and enums, and codes without a match produce no event. The vector form of Translate does the
 * work, and the InputService form queues what it produced. Window size, finger ids and the gamepad
 * count carry over from one event to the next, so events must be passed in the order SDL delivers
 * them.
 */
#include "engine/input/sdl/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/input/InputService.h"

namespace nw {

namespace {

// Scancodes stand for physical key positions, so a key keeps its name whatever keyboard layout is
// active. The views point at string literals and stay valid after the return.
std::string_view KeyName(SDL_Scancode code) {
    // The range tests rely on SDL numbering these keys without gaps: SDL_SCANCODE_C minus
    // SDL_SCANCODE_A is 2, which picks "c".
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
        return kLetters.substr(static_cast<std::size_t>(code - SDL_SCANCODE_A), 1);
    }
    // SDL places 0 after 9, on the main row and on the keypad alike, so both zeros are handled in
    // the switch rather than in a range.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        static constexpr std::string_view kDigits = "123456789";
        return kDigits.substr(static_cast<std::size_t>(code - SDL_SCANCODE_1), 1);
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        static constexpr std::string_view kF[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                  "f7", "f8", "f9", "f10", "f11", "f12"};
        // The table must stay in key order: F10 minus F1 is 9, the slot of "f10".
        return kF[code - SDL_SCANCODE_F1];
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        static constexpr std::string_view kPad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                                    "numpad6", "numpad7", "numpad8", "numpad9"};
        return kPad[code - SDL_SCANCODE_KP_1];
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return "0";
        case SDL_SCANCODE_RETURN:
            return "enter";
        case SDL_SCANCODE_ESCAPE:
            return "escape";
        case SDL_SCANCODE_BACKSPACE:
            return "backspace";
        case SDL_SCANCODE_TAB:
            return "tab";
        case SDL_SCANCODE_SPACE:
            return "space";
        case SDL_SCANCODE_MINUS:
            return "minus";
        case SDL_SCANCODE_EQUALS:
            return "equals";
        case SDL_SCANCODE_LEFTBRACKET:
            return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET:
            return "rightBracket";
        case SDL_SCANCODE_BACKSLASH:
            return "backslash";
        case SDL_SCANCODE_SEMICOLON:
            return "semicolon";
        case SDL_SCANCODE_APOSTROPHE:
            return "quote";
        case SDL_SCANCODE_GRAVE:
            return "backquote";
        case SDL_SCANCODE_COMMA:
            return "comma";
        case SDL_SCANCODE_PERIOD:
            return "period";
        case SDL_SCANCODE_SLASH:
            return "slash";
        case SDL_SCANCODE_CAPSLOCK:
            return "capsLock";
        case SDL_SCANCODE_PRINTSCREEN:
            return "printScreen";
        case SDL_SCANCODE_SCROLLLOCK:
            return "scrollLock";
        case SDL_SCANCODE_PAUSE:
            return "pause";
        case SDL_SCANCODE_INSERT:
            return "insert";
        case SDL_SCANCODE_HOME:
            return "home";
        case SDL_SCANCODE_PAGEUP:
            return "pageUp";
        case SDL_SCANCODE_DELETE:
            return "delete";
        case SDL_SCANCODE_END:
            return "end";
        case SDL_SCANCODE_PAGEDOWN:
            return "pageDown";
        case SDL_SCANCODE_RIGHT:
            return "rightArrow";
        case SDL_SCANCODE_LEFT:
            return "leftArrow";
        case SDL_SCANCODE_DOWN:
            return "downArrow";
        case SDL_SCANCODE_UP:
            return "upArrow";
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return "numLock";
        case SDL_SCANCODE_KP_DIVIDE:
            return "numpadDivide";
        case SDL_SCANCODE_KP_MULTIPLY:
            return "numpadMultiply";
        case SDL_SCANCODE_KP_MINUS:
            return "numpadMinus";
        case SDL_SCANCODE_KP_PLUS:
            return "numpadPlus";
        case SDL_SCANCODE_KP_ENTER:
            return "numpadEnter";
        case SDL_SCANCODE_KP_0:
            return "numpad0";
        case SDL_SCANCODE_KP_PERIOD:
            return "numpadPeriod";
        case SDL_SCANCODE_KP_EQUALS:
            return "numpadEquals";
        case SDL_SCANCODE_APPLICATION:
            return "contextMenu";
        case SDL_SCANCODE_LCTRL:
            return "leftCtrl";
        case SDL_SCANCODE_LSHIFT:
            return "leftShift";
        case SDL_SCANCODE_LALT:
            return "leftAlt";
        case SDL_SCANCODE_LGUI:
            return "leftMeta";
        case SDL_SCANCODE_RCTRL:
            return "rightCtrl";
        case SDL_SCANCODE_RSHIFT:
            return "rightShift";
        case SDL_SCANCODE_RALT:
            return "rightAlt";
        case SDL_SCANCODE_RGUI:
            return "rightMeta";
        default:
            // An empty name tells Translate to drop the key.
            return {};
    }
}

// The face buttons are named by compass position instead of by letter. Buttons not listed, such as
// the guide button, give an empty name and are dropped by Translate.
std::string_view PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "select";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpad/right";
        default:
            return {};
    }
}

// Writes `out` only when it returns true, so callers must test the result before they read the
// axis.
bool PadAxis(Uint8 axis, GamepadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = GamepadAxis::LeftStickX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = GamepadAxis::LeftStickY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = GamepadAxis::RightStickX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = GamepadAxis::RightStickY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

// Maps by name because SDL numbers the middle button before the right one. As with PadAxis, `out`
// is untouched on false.
bool MouseButtonOf(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        case SDL_BUTTON_X1:
            out = MouseButton::Back;
            return true;
        case SDL_BUTTON_X2:
            out = MouseButton::Forward;
            return true;
        default:
            return false;
    }
}

}  // namespace

// State kept between events. It owns the controllers in `pads`, each holding one SDL reference
// that has to be closed.
struct SdlInputTranslator::Impl {
    SdlInputOptions options;
    std::map<SDL_FingerID, int> fingers;                 // SDL's finger ids to small touch ids
    // Keyed by instance id, since that is what SDL sends when a pad is removed; the id sent when
    // one is added is a device index.
    std::map<SDL_JoystickID, SDL_GameController*> pads;  // the gamepads this translator opened
    // Counts connected pads apart from `pads`, which stays empty when the options leave opening to
    // someone else.
    int padCount = 0;

    // Moves the origin from the top to the bottom edge: in a window 720 high, y = 100 becomes 620.
    // It depends on windowSize being current.
    Vector2 Flip(float x, float y) const { return {x, options.windowSize.y - y}; }

    // Gives a finger the same small id for as long as it stays in the map. With `create` false an
    // unknown finger yields -1 and the map is left alone.
    int FingerId(SDL_FingerID finger, bool create) {
        if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 0;  // the smallest free one, as a touch screen numbers its fingers
        // Tries 0, 1, 2 and so on until no finger holds the number. If 0, 1 and 2 are down and 1
        // lifts, the next new finger gets 1 again.
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; }))
            ++id;
        fingers[finger] = id;
        return id;
    }
};

SdlInputTranslator::SdlInputTranslator(SdlInputOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

// Closes the controllers still held, so the translator has to be destroyed before SDL's game
// controller subsystem shuts down.
SdlInputTranslator::~SdlInputTranslator() {
    for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
}

Vector2 SdlInputTranslator::windowSize() const { return impl_->options.windowSize; }

void SdlInputTranslator::SetWindowSize(Vector2 size) {
    // Sizes that are zero or negative are ignored and the last good one stays, since positions are
    // computed from it.
    if (size.x > 0 && size.y > 0) impl_->options.windowSize = size;
}

// Collects into a local list first, then queues in the same order. One SDL event may yield no
// engine event at all.
void SdlInputTranslator::Translate(const SDL_Event& event, InputService& input) {
    std::vector<InputEvent> events;
    Translate(event, events);
    for (InputEvent& e : events) input.QueueEvent(std::move(e));
}

// Appends to `out` without clearing it, so a caller can gather several SDL events in one list.
void SdlInputTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    Impl& s = *impl_;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL sends further key-down events while a key is held; passing them on would look
            // like fresh presses.
            if (event.key.repeat != 0) return;
            const std::string_view name = KeyName(event.key.keysym.scancode);
            if (!name.empty()) out.push_back(KeyEvent{std::string(name), event.type == SDL_KEYDOWN});
            return;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events. Those are skipped because the finger
            // events below already cover them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // The position needs the window height to flip, while the movement only changes sign:
            // 5 pixels down in SDL becomes -5 here.
            out.push_back(MouseMotionEvent{
                s.Flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button;
            // The left test runs first, and either one returns, so `button` is read below only
            // after MouseButtonOf has set it.
            if (event.button.which == SDL_TOUCH_MOUSEID || !MouseButtonOf(event.button.button, button))
                return;
            out.push_back(MouseButtonEvent{
                button, event.type == SDL_MOUSEBUTTONDOWN,
                s.Flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse case: touches SDL makes up from the mouse are skipped, as
            // the mouse events report them.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const bool down = event.type == SDL_FINGERDOWN;
            const bool up = event.type == SDL_FINGERUP;
            // A lift does not create an id. One that arrives after losing focus has cleared the
            // map gets -1 and is dropped.
            const int id = s.FingerId(event.tfinger.fingerId, !up);
            if (id < 0) return;
            const Vector2 size = s.options.windowSize;
            // SDL gives finger positions as fractions of the window, so they are scaled as well as
            // flipped. At 1280 by 720, (0.25, 0.25) becomes (320, 540).
            const Vector2 at(event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y);
            out.push_back(TouchEvent{id,
                                     down ? TouchPhase::Began
                                     : up ? TouchPhase::Ended
                                          : TouchPhase::Moved,
                                     at});
            // Erased after the Ended event has taken its id; from here the number is free for the
            // next finger.
            if (up) s.fingers.erase(event.tfinger.fingerId);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (s.options.openGamepads)
                if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // SDL hands back the same controller with one more reference when it is
                    // already open. The failed insert reveals that, the extra reference is closed,
                    // and the early return keeps the pad from being counted twice.
                    if (!s.pads.emplace(id, pad).second) {
                        SDL_GameControllerClose(pad);  // one we already hold
                        return;
                    }
                }
            // All pads together form one Gamepad device, so only the step from 0 to 1 is reported;
            // a second pad changes the count silently.
            if (++s.padCount == 1) out.push_back(DeviceEvent{InputDevice::Gamepad, true});
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, matching the keys of `pads`. A pad this translator
            // did not open is simply not found.
            if (auto it = s.pads.find(event.cdevice.which); it != s.pads.end()) {
                SDL_GameControllerClose(it->second);
                s.pads.erase(it);
            }
            // The mirror of the added case: going from 2 pads to 1 says nothing, from 1 to 0
            // reports the device gone. The first test keeps an unmatched removal from taking the
            // count below zero.
            if (s.padCount > 0 && --s.padCount == 0) out.push_back(DeviceEvent{InputDevice::Gamepad, false});
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string_view name = PadButtonName(event.cbutton.button);
            if (!name.empty())
                out.push_back(GamepadButtonEvent{std::string(name), event.type == SDL_CONTROLLERBUTTONDOWN});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            if (!PadAxis(event.caxis.axis, axis)) return;
            // SDL's range is -32768 to 32767, so the lowest value divides to slightly below -1 and
            // the clamp brings it back. Triggers run from 0 to 32767 and end up between 0 and 1.
            float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL's sticks point down for positive y; ours point up.
            if (axis == GamepadAxis::LeftStickY || axis == GamepadAxis::RightStickY) value = -value;
            out.push_back(GamepadAxisEvent{axis, value});
            return;
        }
        case SDL_WINDOWEVENT:
            // SDL sends this for resizes by the user and by the program alike, with the new width
            // and height in data1 and data2.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const Vector2 size(static_cast<float>(event.window.data1),
                                   static_cast<float>(event.window.data2));
                if (size.x > 0 && size.y > 0) {
                    // Stored here as well as sent on, so that the next mouse or touch position is
                    // flipped with the new height.
                    s.options.windowSize = size;
                    out.push_back(ScreenSizeEvent{size});
                }
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Lifts may not arrive while another window has the focus, and stale entries would
                // keep their small ids taken. The gamepad count stays, because losing focus
                // unplugs nothing.
                s.fingers.clear();
                out.push_back(ResetEvent{});
            }
            return;
        default:
            return;
    }
}

}  // namespace nw
