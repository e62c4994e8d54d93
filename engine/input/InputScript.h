#pragma once
// Input by frame, for headless runs and tests, and the form recordings are stored in:
//
//   InputScript script;
//   script.Press(10, "e").Hold(30, "leftShift", 60).Tap(50, 0, {900, 400}).Joystick(70, {0, 1});
//   input.PlayScript(std::move(script));
//
// Frame 0 is the first input phase after the script starts playing. Its text form, one line each:
//
//   nightward-input 1        (optional header)
//   # a comment
//   frame 12 0.016666666666666666   (a frame, with the frame delta a recording ran it with)
//   key down e               (events of that frame, in order: see InputEvent.h)
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace nw {

class InputScript {
public:
    struct Frame {
        std::optional<double> delta;  // the recorded frame's unscaled delta
        std::vector<InputEvent> events;
    };

    InputScript& Add(std::int64_t frame, InputEvent event);
    InputScript& SetFrameDelta(std::int64_t frame, double delta);

    InputScript& KeyDown(std::int64_t frame, std::string key);
    InputScript& KeyUp(std::int64_t frame, std::string key);
    // Down at `frame`, up `frames` frames later.
    InputScript& Press(std::int64_t frame, std::string key, int frames = 1) {
        return Hold(frame, std::move(key), frames);
    }
    InputScript& Hold(std::int64_t frame, std::string key, int frames);
    InputScript& Touch(std::int64_t frame, int touchId, TouchPhase phase, Vector2 position);
    // Began at `frame`, ended the next frame at the same place.
    InputScript& Tap(std::int64_t frame, int touchId, Vector2 position);
    // Began at `frame` at `from`, one move on each of the next `frames` frames in equal steps to
    // `to`, ended the frame after.
    InputScript& Drag(std::int64_t frame, int touchId, Vector2 from, Vector2 to, int frames);
    InputScript& Joystick(std::int64_t frame, Vector2 value);

    // Null when nothing is scripted for that frame.
    const Frame* At(std::int64_t frame) const;
    // One past the last scripted frame; 0 when empty.
    std::int64_t length() const;
    bool empty() const { return frames_.empty(); }
    const std::map<std::int64_t, Frame>& frames() const { return frames_; }

    std::string ToText() const;
    // Throws std::runtime_error "NAME:LINE: reason" for a line it cannot read.
    static InputScript Parse(std::string_view text, const std::string& sourceName = "input script");
    // Throws std::runtime_error when the file cannot be read or parsed.
    static InputScript Load(const std::filesystem::path& file);
    void Save(const std::filesystem::path& file) const;

    // The lines of one frame, as ToText and recordings write them.
    static std::string FrameText(std::int64_t frame, std::optional<double> delta,
                                 const std::vector<InputEvent>& events);
    static constexpr std::string_view kHeader = "nightward-input 1";

private:
    std::map<std::int64_t, Frame> frames_;
};

}  // namespace nw
