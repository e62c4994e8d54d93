/*
 * Builds, writes and reads input keyed by frame number. Events from the helper calls and from
 * Parse pass through Add, which appends them, so a frame keeps its events in call order while the
 * map sorts the frames. ToText writes each frame through FrameText, and Parse reads that form
 * back. Load limits the size of the file before Parse limits its lines, frame numbers, deltas and
 * events per frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Limits.h"

namespace nw {

InputScript& InputScript::Add(std::int64_t frame, InputEvent event) {
    // The first use of a frame number creates the frame, with no delta.
    frames_[frame].events.push_back(std::move(event));
    return *this;
}

InputScript& InputScript::SetFrameDelta(std::int64_t frame, double delta) {
    frames_[frame].delta = delta;
    return *this;
}

InputScript& InputScript::KeyDown(std::int64_t frame, std::string key) {
    return Add(frame, KeyEvent{std::move(key), true});
}

InputScript& InputScript::KeyUp(std::int64_t frame, std::string key) {
    return Add(frame, KeyEvent{std::move(key), false});
}

// Hold(30, "leftShift", 60) presses at frame 30 and releases at 90. A negative count becomes 0,
// which puts both events in one frame, the press first.
InputScript& InputScript::Hold(std::int64_t frame, std::string key, int frames) {
    KeyDown(frame, key);
    return KeyUp(frame + std::max(0, frames), std::move(key));
}

InputScript& InputScript::Touch(std::int64_t frame, int touchId, TouchPhase phase, Vector2 position) {
    return Add(frame, TouchEvent{touchId, phase, position});
}

InputScript& InputScript::Tap(std::int64_t frame, int touchId, Vector2 position) {
    Touch(frame, touchId, TouchPhase::Began, position);
    return Touch(frame + 1, touchId, TouchPhase::Ended, position);
}

InputScript& InputScript::Drag(std::int64_t frame, int touchId, Vector2 from, Vector2 to, int frames) {
    // At least one move, which also keeps the division below from dividing by zero.
    frames = std::max(1, frames);
    Touch(frame, touchId, TouchPhase::Began, from);
    // A drag from x 0 to 100 at frame 10 over 4 frames moves to 25, 50, 75 and 100 on frames 11 to
    // 14, then ends on frame 15.
    for (int i = 1; i <= frames; ++i)
        Touch(frame + i, touchId, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
    return Touch(frame + frames + 1, touchId, TouchPhase::Ended, to);
}

InputScript& InputScript::Joystick(std::int64_t frame, Vector2 value) {
    return Add(frame, JoystickEvent{value});
}

const InputScript::Frame* InputScript::At(std::int64_t frame) const {
    const auto it = frames_.find(frame);
    return it == frames_.end() ? nullptr : &it->second;
}

// The map is sorted, so its last key is the highest frame: frames 0 and 12 alone give 13.
std::int64_t InputScript::length() const { return frames_.empty() ? 0 : frames_.rbegin()->first + 1; }

std::string InputScript::FrameText(std::int64_t frame, std::optional<double> delta,
                                   const std::vector<InputEvent>& events) {
    std::string text = "frame " + std::to_string(frame);
    if (delta) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, and 32 bytes hold any such text.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *delta);
        text += ' ';
        text.append(buffer, result.ptr);
    }
    text += '\n';
    for (const InputEvent& e : events) text += FormatInputEvent(e) + '\n';
    return text;
}

std::string InputScript::ToText() const {
    std::string text = std::string(kHeader) + '\n';
    for (const auto& [frame, content] : frames_) text += FrameText(frame, content.delta, content.events);
    return text;
}

InputScript InputScript::Parse(std::string_view text, const std::string& sourceName) {
    InputScript script;
    std::optional<std::int64_t> frame;
    int lineNumber = 0;
    bool lastLine = false;
    // Captures by reference, so it reports the line being read when it is called. It always
    // throws, so code after a failed check never runs.
    const auto fail = [&](const std::string& reason) {
        // A recording whose writer was stopped mid-line ends without a line break.
        throw std::runtime_error(
            sourceName + ":" + std::to_string(lineNumber) + ": " + reason +
            (lastLine ? " (the file ends inside this line: it may have been cut short)" : ""));
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        lastLine = end == std::string_view::npos;
        // The last line needs its own case: npos + 1 wraps to 0, and substr(0) would hand back the
        // same text forever.
        text = lastLine ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Measured before trimming, so surrounding blanks and a carriage return count towards the
        // limit.
        if (line.size() > limits::kMaxInputLineBytes)
            fail("the line is " + std::to_string(line.size()) + " bytes long, more than " +
                 std::to_string(limits::kMaxInputLineBytes));
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Dropping the carriage return lets files with Windows line endings parse.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("nightward-input")) {
            // Compared after trimming and in full, so any other number after the name is refused.
            if (line != kHeader) fail("this build reads \"" + std::string(kHeader) + "\" files");
            continue;
        }
        if (line.starts_with("frame ")) {
            std::string_view rest = line.substr(6);
            const auto space = rest.find(' ');
            // For "frame 12 0.5" this is "12"; without a space, substr takes all of rest.
            const std::string_view number = rest.substr(0, space);
            std::int64_t value = 0;
            const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
            // The end pointer must reach the end of the number, or "12x" would pass as 12.
            if (r.ec != std::errc() || r.ptr != number.data() + number.size() || value < 0)
                fail("a frame number is a whole number from 0");
            if (value > limits::kMaxInputFrame)
                fail("frame " + std::to_string(value) + " is past the last frame a script may have (" +
                     std::to_string(limits::kMaxInputFrame) + ")");
            frame = value;
            // Creates the frame even if no event follows, so an empty recorded frame still counts
            // in length(). A repeated frame number continues the same frame, and its later delta
            // replaces the earlier one.
            script.frames_[value];
            if (space != std::string_view::npos) {
                std::string_view deltaText = rest.substr(space + 1);
                while (!deltaText.empty() && deltaText.front() == ' ') deltaText.remove_prefix(1);
                double delta = 0;
                const auto d = std::from_chars(deltaText.data(), deltaText.data() + deltaText.size(), delta);
                // The range test is written negated so that NaN, which from_chars accepts and
                // which fails every comparison, is refused too.
                if (d.ec != std::errc() || d.ptr != deltaText.data() + deltaText.size() ||
                    !(delta >= 0 && delta <= limits::kMaxInputFrameDelta))
                    fail("a frame delta is a number of seconds from 0 to " +
                         std::to_string(static_cast<long>(limits::kMaxInputFrameDelta)));
                script.frames_[value].delta = delta;
            }
            continue;
        }
        if (!frame) fail("an event before the first \"frame N\" line");
        // Tested before adding, so a frame may hold exactly the limit.
        if (script.frames_[*frame].events.size() >= limits::kMaxInputEventsPerFrame)
            fail("frame " + std::to_string(*frame) + " has more than " +
                 std::to_string(limits::kMaxInputEventsPerFrame) + " events");
        try {
            script.Add(*frame, ParseInputEvent(line));
        } catch (const std::invalid_argument& e) {
            // The event parser knows neither source nor line; fail adds both and turns the error
            // into the std::runtime_error callers expect.
            fail(e.what());
        }
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    const std::string limit = std::to_string(limits::kMaxInputScriptBytes);
    const auto tooLarge = [&](const std::string& size) {
        return std::runtime_error(file.string() + ": the file is " + size +
                                  " bytes, more than a recording may be (" + limit + ")");
    };
    std::error_code error;
    // With an error code, a file that has no size does not throw here; the read loop then enforces
    // the limit alone.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > limits::kMaxInputScriptBytes) throw tooLarge(std::to_string(size));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // Read in bounded steps: a pipe or a device has no size to check beforehand.
    std::string text;
    char buffer[1 << 16];
    // A short final read sets the fail state but still delivers bytes, which gcount reports: 70000
    // bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limits::kMaxInputScriptBytes) throw tooLarge("over " + limit);
    }
    // Reaching the end also stops the loop, so only bad() tells a real read error apart.
    if (in.bad()) throw std::runtime_error(file.string() + ": reading failed");
    return Parse(text, file.string());
}

void InputScript::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out << ToText();
    // Flushing pushes out buffered text now, so a full disk is reported here instead of being lost
    // when the stream closes.
    if (!out.flush()) throw std::runtime_error(file.string() + ": writing failed");
}

}  // namespace nw
