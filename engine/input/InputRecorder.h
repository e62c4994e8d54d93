#pragma once
// Writes every input phase's events to a text file (the InputScript form, each frame with its
// unscaled delta), flushing after each frame so a run that ends badly still leaves its input behind.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/input/InputEvent.h"

namespace nw {

class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit InputRecorder(const std::filesystem::path& file);
    void WriteFrame(double delta, const std::vector<InputEvent>& events);
    std::int64_t framesWritten() const { return frame_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::int64_t frame_ = 0;
    bool failed_ = false;
};

}  // namespace nw
