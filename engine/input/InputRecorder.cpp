#include "engine/input/InputRecorder.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace nw {

InputRecorder::InputRecorder(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error(file.string() + ": cannot be written");
    out_ << InputScript::kHeader << '\n';
    out_.flush();
}

void InputRecorder::WriteFrame(double delta, const std::vector<InputEvent>& events) {
    if (failed_) return;
    out_ << InputScript::FrameText(frame_++, delta, events);
    if (!out_.flush()) {
        // A full disk must not stop the game: say so once and stop recording.
        failed_ = true;
        Log::Error("input recording to " + file_.string() + " failed; the recording stops here");
    }
}

}  // namespace nw
