#pragma once
// The figures of a clip that tell whether it is fit to ship: its level, offset, clipping, the jumps at
// its ends and at its loop point, and where its energy lies by octave.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"

namespace nw {

struct ClipFigures {
    static constexpr std::array<float, 10> kBandCentres = {31.5f, 63,   125,  250,  500,
                                                           1000,  2000, 4000, 8000, 16000};
    double seconds = 0;
    int channels = 1;
    float peak = 0;          // largest magnitude, linear
    float rms = 0;           // over every sample, linear
    float dcOffset = 0;      // the mean of the channel furthest from 0
    int clippedSamples = 0;  // samples at full scale (0.999 and above)
    float edges = 0;         // the larger magnitude of the first and the last frame (a one-shot's click)
    float seam = 0;          // the jump from the last frame to the first (a loop's click)
    float typicalStep = 0;   // the mean jump between neighbouring frames, to compare the seam with
    std::array<float, 10> bands{};  // energy per octave band, dB relative to the whole

    static float Decibels(float linear);  // dBFS; -120 for silence
};

// Measures every sample of `clip`; mono and stereo alike (bands from the channels' mean).
ClipFigures MeasureClip(const AudioClip& clip);

// One line: "0.80 s mono peak -1.0 dBFS rms -18.2 dBFS dc +0.0001 clipped 0 edges 0.000 seam 0.001/0.004
// bands 31:-40 63:-22 ...".
std::string FormatClipFigures(const ClipFigures& figures);

}  // namespace nw
