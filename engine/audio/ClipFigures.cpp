/*
 * Reduces a clip to a handful of numbers and prints them as one line. One pass over the samples
 * gathers the level, offset, clipping and step sums together. Then each octave band gets its own
 * pass, filtering the mean of the channels and summing the squared output, and the bands are
 * expressed as shares of their common sum. Peak and rms stay linear in the struct and turn into
 * decibels only when the line is formatted.
 */
#include "engine/audio/ClipFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace nw {

namespace {

// An RBJ band-pass (0 dB at the centre) one octave wide.
class OctaveBand {
public:
    explicit OctaveBand(double centre) {
        const double w = 2 * std::numbers::pi * std::min(centre, 0.45 * kAudioSampleRate) / kAudioSampleRate;
        // The divisor is twice a Q of sqrt 2, which is centre over width for one octave: 1000 /
        // (1414 - 707) = 1.414.
        const double alpha = std::sin(w) / (2 * std::numbers::sqrt2);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = -a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_, z1_ = 0, z2_ = 0;
};

}  // namespace

// The floor meets the curve, as 1e-6 is exactly -120 dB, and log10 never sees 0.
float ClipFigures::Decibels(float linear) { return linear > 1e-6f ? 20 * std::log10(linear) : -120.0f; }

ClipFigures MeasureClip(const AudioClip& clip) {
    ClipFigures f;
    f.seconds = clip.length();
    f.channels = clip.channels();
    const std::size_t frames = clip.frameCount();
    // An empty clip keeps the defaults; the means below would divide by 0.
    if (frames == 0) return f;
    double sumSquares = 0, steps = 0;
    // Two slots, so a clip may have at most two channels.
    std::array<double, 2> sums{};
    for (std::size_t n = 0; n < frames; ++n)
        for (int c = 0; c < f.channels; ++c) {
            const float s = clip.Sample(n, c);
            f.peak = std::max(f.peak, std::abs(s));
            sumSquares += static_cast<double>(s) * s;
            sums[static_cast<std::size_t>(c)] += s;
            if (std::abs(s) >= 0.999f) ++f.clippedSamples;
            if (n > 0) steps += std::abs(s - clip.Sample(n - 1, c));
        }
    const double count = static_cast<double>(frames) * f.channels;
    f.rms = static_cast<float>(std::sqrt(sumSquares / count));
    for (int c = 0; c < f.channels; ++c) {
        const auto mean = static_cast<float>(sums[static_cast<std::size_t>(c)] / static_cast<double>(frames));
        // Magnitudes are compared but the sign is kept: means of 0.01 and -0.03 give -0.03.
        if (std::abs(mean) > std::abs(f.dcOffset)) f.dcOffset = mean;
        f.edges = std::max({f.edges, std::abs(clip.Sample(0, c)), std::abs(clip.Sample(frames - 1, c))});
        f.seam = std::max(f.seam, std::abs(clip.Sample(0, c) - clip.Sample(frames - 1, c)));
    }
    f.typicalStep =
        frames > 1 ? static_cast<float>(steps / (static_cast<double>(frames - 1) * f.channels)) : 0;

    std::array<double, 10> energy{};
    for (std::size_t b = 0; b < ClipFigures::kBandCentres.size(); ++b) {
        // A fresh filter per band, so no ringing carries over from the band before.
        OctaveBand band(ClipFigures::kBandCentres[b]);
        for (std::size_t n = 0; n < frames; ++n) {
            double x = 0;
            for (int c = 0; c < f.channels; ++c) x += clip.Sample(n, c);
            const double y = band.Process(x / f.channels);
            energy[b] += y * y;
        }
    }
    double total = 0;
    for (double e : energy) total += e;
    // A band holding a quarter of the summed energy reads -6 dB.
    for (std::size_t b = 0; b < energy.size(); ++b)
        f.bands[b] =
            total > 0 && energy[b] > 0 ? static_cast<float>(10 * std::log10(energy[b] / total)) : -120.0f;
    return f;
}

std::string FormatClipFigures(const ClipFigures& f) {
    char text[512];
    int at = std::snprintf(
        text, sizeof text,
        "%.2f s %s peak %.1f dBFS rms %.1f dBFS dc %+.4f clipped %d edges %.3f seam %.3f/%.3f "
        "bands",
        f.seconds, f.channels == 2 ? "stereo" : "mono", static_cast<double>(ClipFigures::Decibels(f.peak)),
        static_cast<double>(ClipFigures::Decibels(f.rms)), static_cast<double>(f.dcOffset), f.clippedSamples,
        static_cast<double>(f.edges), static_cast<double>(f.seam), static_cast<double>(f.typicalStep));
    // snprintf returns the length it wanted to write, so `at` can pass the buffer's end; the check
    // stops the loop before the size left would wrap round.
    for (std::size_t b = 0; b < f.bands.size() && at > 0 && static_cast<std::size_t>(at) < sizeof text; ++b)
        at +=
            std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), " %g:%.0f",
                          static_cast<double>(ClipFigures::kBandCentres[b]), static_cast<double>(f.bands[b]));
    return text;
}

}  // namespace nw
