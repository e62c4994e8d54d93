#pragma once
// The windowed main loop: events, a frame of the engine with the real time since the last one, the
// picture presented; until the window closes, the engine asks to quit or the frame count is reached.
#include <string>

#include "engine/platform/window/Window.h"

namespace nw {
class Engine;
}

namespace nw::platform {

struct RunOptions {
    long frames = -1;              // stop after this many frames; -1 runs until closed or quit
    std::string screenshotPath;    // PNG of the last frame, written when the run ends
    std::string screenshotFolder;  // where F12 saves; empty: "screenshots" in the data folder
    // Sleep to hold the engine's target frame rate (Time::SetTargetFrameRate) when it is above 0.
    bool capFrameRate = true;
};

struct RunResult {
    long frames = 0;
    double seconds = 0;  // wall time of the whole run
    // Frames a second, from the start of the second frame to the start of the last (the first one
    // makes textures and compiles shaders); over the whole run when there are fewer than three.
    double fps = 0;
    double medianMs = 0, p99Ms = 0, maxMs = 0;  // per frame, events to present
    // The longest frame while a scene loaded asynchronously (behind a loading screen), the new
    // scene's first frame included; 0 when nothing loaded so.
    double longestLoadingFrameMs = 0;
    bool closedByUser = false;
    bool screenshotWritten = false;
    std::string screenshotError;  // set when a screenshot was asked for and could not be written
};

RunResult RunWindowed(Engine& engine, Window& window, const RunOptions& options = {});

// "600 frames in 4.21 s: 142.5 fps (median 6.81 ms, p99 9.20 ms, max 15.02 ms)".
std::string FormatRunResult(const RunResult& result);

}  // namespace nw::platform
