#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace nw::app {

struct FrameStats {
    long frames = 0;
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    double peakRssMb = 0;
    // The longest frame while a scene loaded asynchronously, the new scene's first included.
    double longestLoadingFrameMs = 0;
};

// Runs `frames` frames of `dt` seconds as fast as possible. Stops early when the game asks to quit.
// The median and p99 are exact up to a million frames and from an even sample of them beyond.
FrameStats RunFrames(Engine& engine, long frames, double dt);
std::string FormatStats(const FrameStats& stats);
double PeakRssMb();

}  // namespace nw::app
