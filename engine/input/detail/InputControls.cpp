/*
 * Translates control names into the numbers under which device state is stored, and reads that
 * state back as a Vector2. ResolveControlPath splits a path, passes the control part to the
 * resolver of its device and returns a ControlRef with device, number and kind; InputState::Read
 * then switches on that same number. The resolvers and Read must therefore agree on the tables and
 * enums here, and a control added to one needs its counterpart in the other. Scalar controls
 * travel in x with y at zero, which Actuation relies on.
 */
#include "engine/input/detail/InputControls.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace nw::detail {

namespace {

// Ignores letter case. The sizes are compared first because std::equal reads as many characters
// from b as a has, and the casts are needed because std::tolower is undefined for negative char
// values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The position in this table is the key's number, used by KeyIndex, by ControlRef and as the index
// into InputState::keys. Letters take 0 to 25, digits 26 to 35, the named keys 36 to 82, then come
// the numpad digits and the function keys, 105 in all. It is built on first use and never changes,
// so indexes and views into it can be kept.
const std::vector<std::string>& KeyTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (char c = 'a'; c <= 'z'; ++c) t.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) t.emplace_back(1, c);
        for (const char* name :
             {"space",       "enter",          "tab",          "escape",       "backspace",   "backquote",
              "quote",       "semicolon",      "comma",        "period",       "slash",       "backslash",
              "leftBracket", "rightBracket",   "minus",        "equals",       "capsLock",    "leftShift",
              "rightShift",  "leftCtrl",       "rightCtrl",    "leftAlt",      "rightAlt",    "leftMeta",
              "rightMeta",   "contextMenu",    "upArrow",      "downArrow",    "leftArrow",   "rightArrow",
              "insert",      "delete",         "home",         "end",          "pageUp",      "pageDown",
              "printScreen", "scrollLock",     "pause",        "numLock",      "numpadEnter", "numpadPlus",
              "numpadMinus", "numpadMultiply", "numpadDivide", "numpadPeriod", "numpadEquals"})
            t.emplace_back(name);
        // The digit row and the numpad are separate keys: "7" is number 33, "numpad7" is number
        // 90.
        for (int i = 0; i <= 9; ++i) t.push_back("numpad" + std::to_string(i));
        for (int i = 1; i <= 12; ++i) t.push_back("f" + std::to_string(i));
        return t;
    }();
    return table;
}

// The order is the index into padButtons. The four dpad entries must stay at 10 to 13, where Read
// looks for them.
constexpr std::array<std::string_view, 14> kPadButtons = {
    "buttonSouth",   "buttonEast", "buttonWest", "buttonNorth",    "leftShoulder",
    "rightShoulder", "start",      "select",     "leftStickPress", "rightStickPress",
    "dpad/up",       "dpad/down",  "dpad/left",  "dpad/right"};

// Keyboard controls after the physical keys.
enum : std::uint16_t { kShift = 1000, kCtrl, kAlt, kAnyKey };
// Mouse controls after the buttons (which use the MouseButton numbers).
enum : std::uint16_t { kMouseDelta = 100, kMousePosition };
// Gamepad controls after the buttons.
enum : std::uint16_t {
    // The numbers start well above the 14 buttons, so that Read can tell a button by comparing
    // with the size of padButtons.
    kLeftStick = 100,
    kRightStick,
    kLeftTrigger,
    kRightTrigger,
    kDpad,
    kStickPart = 200,  // + stick * 6 + part (x, y, up, down, left, right)
};
// Touch screen controls.
enum : std::uint16_t { kTouchPress, kTouchPosition, kTouchDelta };

struct NamedControl {
    std::string_view name;
    std::uint16_t control;
    ControlKind kind;
};

// Fills in number and kind only; the device is set by ResolveControlPath. On failure out stays as
// it was.
bool Find(const NamedControl* begin, const NamedControl* end, std::string_view name, ControlRef& out) {
    for (const NamedControl* c = begin; c != end; ++c)
        if (SameName(c->name, name)) {
            out.control = c->control;
            out.kind = c->kind;
            return true;
        }
    return false;
}

// As a binding, "shift" stands for either shift key and gets a number of its own beyond the table.
// KeyIndex differs: there the same word means the left key.
bool ResolveKeyboard(std::string_view control, ControlRef& out) {
    static constexpr NamedControl kVirtual[] = {{"shift", kShift, ControlKind::Button},
                                                {"ctrl", kCtrl, ControlKind::Button},
                                                {"alt", kAlt, ControlKind::Button},
                                                {"anyKey", kAnyKey, ControlKind::Button}};
    if (Find(std::begin(kVirtual), std::end(kVirtual), control, out)) return true;
    const auto& table = KeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (SameName(table[i], control)) {
            out.control = static_cast<std::uint16_t>(i);
            out.kind = ControlKind::Button;
            return true;
        }
    return false;
}

// Numbers 0 to 4 follow the order of MouseButton, since Read uses them directly as indexes into
// mouseButtons. "press" is another name for the left button.
bool ResolveMouse(std::string_view control, ControlRef& out) {
    static constexpr NamedControl kControls[] = {
        {"leftButton", 0, ControlKind::Button},       {"press", 0, ControlKind::Button},
        {"rightButton", 1, ControlKind::Button},      {"middleButton", 2, ControlKind::Button},
        {"backButton", 3, ControlKind::Button},       {"forwardButton", 4, ControlKind::Button},
        {"delta", kMouseDelta, ControlKind::Vector2}, {"position", kMousePosition, ControlKind::Vector2}};
    return Find(std::begin(kControls), std::end(kControls), control, out);
}

// Tries whole names first, so "dpad/up" is a button and "dpad" a vector, and only then splits a
// stick path into stick and part.
bool ResolveGamepad(std::string_view control, ControlRef& out) {
    for (std::size_t i = 0; i < kPadButtons.size(); ++i)
        if (SameName(kPadButtons[i], control)) {
            out.control = static_cast<std::uint16_t>(i);
            out.kind = ControlKind::Button;
            return true;
        }
    static constexpr NamedControl kControls[] = {{"leftStick", kLeftStick, ControlKind::Vector2},
                                                 {"rightStick", kRightStick, ControlKind::Vector2},
                                                 {"leftTrigger", kLeftTrigger, ControlKind::Axis},
                                                 {"rightTrigger", kRightTrigger, ControlKind::Axis},
                                                 {"dpad", kDpad, ControlKind::Vector2}};
    if (Find(std::begin(kControls), std::end(kControls), control, out)) return true;
    // "leftStick/x", "rightStick/up"...
    static constexpr std::string_view kSticks[] = {"leftStick/", "rightStick/"};
    static constexpr std::string_view kParts[] = {"x", "y", "up", "down", "left", "right"};
    for (std::size_t s = 0; s < 2; ++s) {
        // A path has to be longer than the prefix: "leftStick/" with nothing behind it is unknown.
        if (control.size() <= kSticks[s].size() ||
            !SameName(control.substr(0, kSticks[s].size()), kSticks[s]))
            continue;
        const std::string_view part = control.substr(kSticks[s].size());
        for (std::size_t p = 0; p < 6; ++p)
            if (SameName(part, kParts[p])) {
                // For "rightStick/up", s is 1 and p is 2, giving 200 + 6 + 2 = 208. Read undoes
                // this with a division into stick and part.
                out.control = static_cast<std::uint16_t>(kStickPart + s * 6 + p);
                out.kind = ControlKind::Axis;
                return true;
            }
    }
    return false;
}

// "primaryTouch/press" and plain "press" share a number, and so do the names for position and
// delta: a single touch is modeled for bindings.
bool ResolveTouchscreen(std::string_view control, ControlRef& out) {
    static constexpr NamedControl kControls[] = {
        {"primaryTouch/press", kTouchPress, ControlKind::Button},
        {"press", kTouchPress, ControlKind::Button},
        {"primaryTouch/position", kTouchPosition, ControlKind::Vector2},
        {"position", kTouchPosition, ControlKind::Vector2},
        {"primaryTouch/delta", kTouchDelta, ControlKind::Vector2},
        {"delta", kTouchDelta, ControlKind::Vector2}};
    return Find(std::begin(kControls), std::end(kControls), control, out);
}

// The part numbers follow the order of kParts in ResolveGamepad. The four directions are half axes
// that never go negative: with y at -0.4, "y" gives -0.4, "up" 0 and "down" 0.4.
float StickPart(Vector2 stick, int part) {
    switch (part) {
        case 0:
            return stick.x;
        case 1:
            return stick.y;
        case 2:
            return std::max(0.0f, stick.y);
        case 3:
            return std::max(0.0f, -stick.y);
        case 4:
            return std::max(0.0f, -stick.x);
        default:
            return std::max(0.0f, stick.x);
    }
}

Vector2 Button(bool down) { return {down ? 1.0f : 0.0f, 0.0f}; }

}  // namespace

// The side-less modifier names mean the left key, so an event for "ctrl" sets the state of
// leftCtrl, and a binding to "ctrl", which reads both sides, sees it. Returns -1 for an unknown
// name, which callers must check before using it as an index. The search is linear, so code that
// asks for fixed keys each frame keeps the result in a static.
int KeyIndex(std::string_view name) {
    if (SameName(name, "shift")) name = "leftShift";
    if (SameName(name, "ctrl")) name = "leftCtrl";
    if (SameName(name, "alt")) name = "leftAlt";
    const auto& table = KeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (SameName(table[i], name)) return static_cast<int>(i);
    return -1;
}

// The view points into the static table and stays valid; an index out of range gives an empty one.
std::string_view KeyName(int index) {
    const auto& table = KeyTable();
    return index >= 0 && index < static_cast<int>(table.size()) ? std::string_view(table[index]) : "";
}

int KeyCount() { return static_cast<int>(KeyTable().size()); }

// Knows buttons only: sticks and triggers, like unknown names, give -1.
int GamepadButtonIndex(std::string_view name) {
    for (std::size_t i = 0; i < kPadButtons.size(); ++i)
        if (SameName(kPadButtons[i], name)) return static_cast<int>(i);
    return -1;
}

std::string_view GamepadButtonName(int index) {
    return index >= 0 && index < GamepadButtonCount() ? kPadButtons[static_cast<std::size_t>(index)] : "";
}

int GamepadButtonCount() { return static_cast<int>(kPadButtons.size()); }

// Ends in one of three ways: an error text for a malformed path or unknown control, AbsentDevice
// without an error for a device not handled here, or Resolved. The control is filled in only for
// the last.
ResolvedPath ResolveControlPath(std::string_view path) {
    ResolvedPath result;
    const auto close = path.find('>');
    // The order matters, as each test guards the next: the length is checked before path[close +
    // 1] is read. "<Mouse>/" has its bracket at 6 and a size of 8, so it fails the last test for
    // lack of a control.
    if (path.empty() || path.front() != '<' || close == std::string_view::npos || close + 1 >= path.size() ||
        path[close + 1] != '/' || close + 2 >= path.size()) {
        result.error = "a control path reads \"<Device>/control\"";
        return result;
    }
    // In "<Gamepad>/leftStick/x" the bracket is at 8: the device is the 7 characters from 1, and
    // the control starts at 10 as "leftStick/x". Slashes further on belong to the control.
    const std::string_view device = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    ControlRef ref;
    // Left unset because every branch either assigns it or returns.
    bool found;
    if (SameName(device, "Keyboard")) {
        ref.device = InputDevice::Keyboard;
        found = ResolveKeyboard(control, ref);
    } else if (SameName(device, "Mouse")) {
        ref.device = InputDevice::Mouse;
        found = ResolveMouse(control, ref);
    } else if (SameName(device, "Gamepad")) {
        ref.device = InputDevice::Gamepad;
        found = ResolveGamepad(control, ref);
    } else if (SameName(device, "Touchscreen")) {
        ref.device = InputDevice::Touchscreen;
        found = ResolveTouchscreen(control, ref);
    } else {
        // Joysticks, pens, headsets...: never present here, so their bindings simply never act.
        result.status = ResolvedPath::Status::AbsentDevice;
        return result;
    }
    if (!found) {
        result.error = "unknown control \"" + std::string(control) + "\" of the " + std::string(device);
        return result;
    }
    result.status = ResolvedPath::Status::Resolved;
    result.control = ref;
    return result;
}

// The counterpart of the resolvers. An absent device reads as zero whatever its stored state;
// buttons give 0 or 1 in x.
Vector2 InputState::Read(const ControlRef& c) const {
    if (!Present(c.device)) return Vector2(0);
    switch (c.device) {
        case InputDevice::Keyboard: {
            // Looked up once, on the first keyboard read, since the table does not change.
            static const int leftShift = KeyIndex("leftShift"), rightShift = KeyIndex("rightShift");
            static const int leftCtrl = KeyIndex("leftCtrl"), rightCtrl = KeyIndex("rightCtrl");
            static const int leftAlt = KeyIndex("leftAlt"), rightAlt = KeyIndex("rightAlt");
            switch (c.control) {
                case kShift:
                    return Button(KeyDown(leftShift) || KeyDown(rightShift));
                case kCtrl:
                    return Button(KeyDown(leftCtrl) || KeyDown(rightCtrl));
                case kAlt:
                    return Button(KeyDown(leftAlt) || KeyDown(rightAlt));
                case kAnyKey:
                    return Button(std::any_of(keys.begin(), keys.end(), [](auto k) { return k != 0; }));
                default:
                    return Button(KeyDown(c.control));
            }
        }
        case InputDevice::Mouse:
            if (c.control == kMouseDelta) return mouseDelta;
            if (c.control == kMousePosition) return mousePosition;
            // Button numbers beyond the array read as released.
            return Button(c.control < mouseButtons.size() && mouseButtons[c.control]);
        case InputDevice::Gamepad: {
            // Buttons have the lowest numbers and are handled first, which leaves the switch to
            // the sticks, triggers and dpad. The fixed indexes into padAxes follow the order of
            // GamepadAxis: 2 and 3 are the right stick, 4 and 5 the triggers.
            if (c.control < padButtons.size()) return Button(padButtons[c.control] != 0);
            const Vector2 right(padAxes[2], padAxes[3]);
            switch (c.control) {
                case kLeftStick:
                    return LeftStick();
                case kRightStick:
                    return right;
                case kLeftTrigger:
                    return {padAxes[4], 0.0f};
                case kRightTrigger:
                    return {padAxes[5], 0.0f};
                case kDpad: {
                    // dpad/up, down, left, right are the last four buttons.
                    const auto b = [&](std::size_t i) { return padButtons[10 + i] != 0 ? 1.0f : 0.0f; };
                    // Right minus left, up minus down, so opposite directions cancel. Up and right
                    // together give (1, 1), which is not shortened to length 1.
                    return {b(3) - b(2), b(0) - b(1)};
                }
                default: {
                    // Takes apart the number built in ResolveGamepad: 208 gives index 8, which is
                    // the right stick as it is not below 6, and 8 % 6 = 2 is "up".
                    const int index = c.control - kStickPart;
                    return {StickPart(index < 6 ? LeftStick() : right, index % 6), 0.0f};
                }
            }
        }
        case InputDevice::Touchscreen:
            if (c.control == kTouchPress) return Button(touchPressed);
            if (c.control == kTouchPosition) return touchPosition;
            return touchDelta;
        case InputDevice::Joystick:
            break;
    }
    return Vector2(0);
}

// Puts a device at rest without touching its presence, which is up to the caller. The mouse and
// touch positions stay, as a position has no resting value.
void InputState::ClearDevice(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            std::fill(keys.begin(), keys.end(), 0);
            break;
        case InputDevice::Mouse:
            mouseButtons.fill(false);
            mouseDelta = Vector2(0);
            break;
        case InputDevice::Gamepad:
            std::fill(padButtons.begin(), padButtons.end(), 0);
            padAxes.fill(0);
            break;
        case InputDevice::Touchscreen:
            touchPressed = false;
            touchDelta = Vector2(0);
            break;
        case InputDevice::Joystick:
            break;
    }
}

// Reduces a value to one strength that can be compared with a press point: (0.6, 0.8) as a Vector2
// gives 1, an axis at -0.8 gives 0.8. For buttons and axes y is ignored.
float Actuation(Vector2 value, ControlKind kind) {
    return kind == ControlKind::Vector2 ? glm::length(value) : std::fabs(value.x);
}

}  // namespace nw::detail
