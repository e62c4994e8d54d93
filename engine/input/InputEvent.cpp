/*
 * Converts input events to one-line text and back. Formatting visits the variant and joins the
 * words with single spaces; parsing splits the line, picks a form by the first word, checks the
 * word count and converts the rest with small helpers. Every refusal goes through Bad, which
 * throws std::invalid_argument with a readable reason. The two directions are not equally strict:
 * formatting writes whatever the event holds, so a pad axis value of 2 is written but refused when
 * read back.
 */
#include "engine/input/InputEvent.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Limits.h"
#include "engine/input/detail/InputControls.h"

namespace nw {

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// float, whatever the locale: 0.5 gives "0.5" and 3 gives "3". That fits easily in 32 characters,
// so the error code is not examined.
std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Vec(Vector2 v) { return Number(v.x) + " " + Number(v.y); }

template <class E>
std::string Name(E value) {
    return std::string(EnumName(value));
}

// The words are views into the line, so they are valid only while its text is. A carriage return
// counts as a blank, which lets lines with Windows endings through, and blanks at the end add no
// empty word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > begin) words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

// Being noreturn lets functions with a result, such as ParseEnum, end in this call without a
// return statement.
[[noreturn]] void Bad(const std::string& reason) { throw std::invalid_argument(reason); }

// A word of the line as a message shows it: bytes that are not printable as \xNN, cut after 40.
std::string Shown(std::string_view word) {
    // The limit counts bytes of the word, not of the output: an escaped byte takes four
    // characters, so the text can reach 160 before the dots.
    constexpr std::size_t kShown = 40;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
        // Where char is signed, a byte above 0x7f would be negative without the cast and print as
        // a long run of f digits.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (word.size() > kShown) out += "...";
    return out;
}
std::string Quoted(std::string_view word) { return "\"" + Shown(word) + "\""; }

float ParseFloat(std::string_view word) {
    float value = 0;
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer is compared too: "12px" is refused although 12 was read.
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size())
        Bad(Quoted(word) + " is not a number");
    // from_chars accepts "inf" and "nan". NaN has to be caught here because the comparison in
    // ParseWithin is false for it and would let it pass.
    if (!std::isfinite(value)) Bad(Quoted(word) + " is not a finite number");
    return value;
}

// A number from -limit to limit; `what` names it in the reason.
float ParseWithin(std::string_view word, float limit, const std::string& what) {
    const float value = ParseFloat(word);
    if (std::fabs(value) > limit) Bad(what + ", got " + Shown(word));
    return value;
}
// Screen positions and pointer movements.
float ParseCoordinate(std::string_view word) {
    return ParseWithin(word, limits::kMaxInputCoordinate,
                       "a position or movement is at most " +
                           std::to_string(static_cast<long>(limits::kMaxInputCoordinate)) +
                           " pixels either way");
}

int ParseInt(std::string_view word) {
    int value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size())
        Bad(Quoted(word) + " is not a whole number");
    return value;
}

template <class E>
E ParseEnum(std::string_view word) {
    if (auto value = EnumFromName<E>(word)) return *value;
    std::string names;
    for (auto name : EnumInfoOf<E>().Names()) names += (names.empty() ? "" : ", ") + std::string(name);
    Bad(Quoted(word) + " is not one of " + names);
}

bool ParseDown(std::string_view word) {
    if (word == "down") return true;
    if (word == "up") return false;
    Bad("expected \"down\" or \"up\", got " + Quoted(word));
}

// The count includes the kind itself, so "key down e" is three words. It has to run before the
// words are indexed, since operator[] checks nothing.
void Expect(const std::vector<std::string_view>& words, std::size_t count, const char* form) {
    if (words.size() != count) Bad(std::string("expected \"") + form + "\"");
}

}  // namespace

std::string FormatInputEvent(const InputEvent& event) {
    // std::visit needs a call operator for every alternative of InputEvent, so a new event type
    // does not build until it has a form here. ParseInputEvent gives no such warning and needs its
    // branch added by hand.
    struct Writer {
        std::string operator()(const KeyEvent& e) const {
            return std::string("key ") + (e.down ? "down " : "up ") + e.key;
        }
        std::string operator()(const MouseMotionEvent& e) const {
            return "mouse move " + Vec(e.position) + " " + Vec(e.delta);
        }
        std::string operator()(const MouseButtonEvent& e) const {
            return std::string("mouse ") + (e.down ? "down " : "up ") + Name(e.button) + " " +
                   Vec(e.position);
        }
        std::string operator()(const GamepadButtonEvent& e) const {
            return std::string("pad ") + (e.down ? "down " : "up ") + e.button;
        }
        std::string operator()(const GamepadAxisEvent& e) const {
            return "pad axis " + Name(e.axis) + " " + Number(e.value);
        }
        std::string operator()(const TouchEvent& e) const {
            return "touch " + Name(e.phase) + " " + std::to_string(e.touchId) + " " + Vec(e.position);
        }
        std::string operator()(const JoystickEvent& e) const { return "joystick " + Vec(e.value); }
        std::string operator()(const DeviceEvent& e) const {
            return "device " + Name(e.device) + (e.present ? " added" : " removed");
        }
        std::string operator()(const ScreenSizeEvent& e) const { return "screen " + Vec(e.size); }
        std::string operator()(const ResetEvent&) const { return "reset"; }
    };
    return std::visit(Writer{}, event);
}

InputEvent ParseInputEvent(std::string_view line) {
    const auto w = Words(line);
    // A blank line is an error, not an event to ignore, so callers that allow blank lines have to
    // skip them first.
    if (w.empty()) Bad("empty event");
    const std::string_view kind = w[0];
    if (kind == "key") {
        Expect(w, 3, "key down|up NAME");
        const bool down = ParseDown(w[1]);
        if (detail::KeyIndex(w[2]) < 0) Bad("unknown key " + Quoted(w[2]));
        return KeyEvent{std::string(w[2]), down};
    }
    if (kind == "mouse") {
        // No count has been checked yet, and a lone "mouse" must not reach w[1].
        if (w.size() > 1 && w[1] == "move") {
            Expect(w, 6, "mouse move X Y DX DY");
            return MouseMotionEvent{{ParseCoordinate(w[2]), ParseCoordinate(w[3])},
                                    {ParseCoordinate(w[4]), ParseCoordinate(w[5])}};
        }
        Expect(w, 5, "mouse down|up BUTTON X Y");
        return MouseButtonEvent{
            ParseEnum<MouseButton>(w[2]), ParseDown(w[1]), {ParseCoordinate(w[3]), ParseCoordinate(w[4])}};
    }
    if (kind == "pad") {
        if (w.size() > 1 && w[1] == "axis") {
            Expect(w, 4, "pad axis AXIS VALUE");
            return GamepadAxisEvent{ParseEnum<GamepadAxis>(w[2]),
                                    ParseWithin(w[3], 1, "an axis value is -1 to 1")};
        }
        Expect(w, 3, "pad down|up BUTTON");
        const bool down = ParseDown(w[1]);
        if (detail::GamepadButtonIndex(w[2]) < 0) Bad("unknown gamepad button " + Quoted(w[2]));
        return GamepadButtonEvent{std::string(w[2]), down};
    }
    if (kind == "touch") {
        Expect(w, 5, "touch PHASE ID X Y");
        const auto phase = ParseEnum<TouchPhase>(w[1]);
        // Both are names in the enum, so ParseEnum lets them through and they are refused here.
        if (phase == TouchPhase::None || phase == TouchPhase::Stationary)
            Bad("a touch event is Began, Moved, Ended or Canceled");
        const int id = ParseInt(w[2]);
        // Ids above these are the service's own (the mouse's tap, the locked pointer's look drag).
        if (id < 0 || id > limits::kMaxInputTouchId)
            Bad("a touch id is 0 to " + std::to_string(limits::kMaxInputTouchId) + ", got " + Shown(w[2]));
        return TouchEvent{id, phase, {ParseCoordinate(w[3]), ParseCoordinate(w[4])}};
    }
    if (kind == "joystick") {
        Expect(w, 3, "joystick X Y");
        const char* what = "a joystick value is -1 to 1";
        // Each axis is limited on its own, so "joystick 1 1" is accepted although its length is
        // about 1.41.
        return JoystickEvent{{ParseWithin(w[1], 1, what), ParseWithin(w[2], 1, what)}};
    }
    if (kind == "device") {
        Expect(w, 3, "device DEVICE added|removed");
        // Checked first because the comparison below would take any other word for a removal.
        if (w[2] != "added" && w[2] != "removed") Bad("expected \"added\" or \"removed\"");
        return DeviceEvent{ParseEnum<InputDevice>(w[1]), w[2] == "added"};
    }
    if (kind == "screen") {
        Expect(w, 3, "screen WIDTH HEIGHT");
        const Vector2 size(ParseFloat(w[1]), ParseFloat(w[2]));
        if (!(size.x > 0 && size.y > 0)) Bad("a screen has a positive size");
        // Word 0 is the kind, so side i came from word i + 1: a height over the limit is shown
        // from w[2].
        for (int i = 0; i < 2; ++i)
            if (size[i] > limits::kMaxInputScreenSide)
                Bad("a screen side is at most " +
                    std::to_string(static_cast<long>(limits::kMaxInputScreenSide)) + " pixels, got " +
                    Shown(w[static_cast<std::size_t>(i) + 1]));
        return ScreenSizeEvent{size};
    }
    if (kind == "reset") {
        Expect(w, 1, "reset");
        return ResetEvent{};
    }
    Bad("unknown event " + Quoted(kind));
}

}  // namespace nw
