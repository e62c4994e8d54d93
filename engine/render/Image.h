#pragma once
// An RGBA image with 8 bits a channel, rows from top to bottom: screenshots, read-backs and the
// pixels of textures.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nw {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Four bytes a pixel, row after row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // (0, 0) is the top-left pixel; coordinates outside the image are clamped to its edge.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 value);
    // Mean of r, g and b over 0..255, in a rectangle (clamped to the image).
    float MeanBrightness(int x, int y, int width, int height) const;
    float MeanBrightness() const { return MeanBrightness(0, 0, width_, height_); }

    // Turns rows stored bottom first (as OpenGL reads them) into top first, in place.
    void FlipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Writes a PNG; on failure returns false and says why in `error`.
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);

// 0..1 colour to 8-bit channels, rounded and clamped.
Rgba8 ToRgba8(const Color& color);

}  // namespace nw
