/*
 * Keeps pixels in one tightly packed byte array, four bytes each in r, g, b, a order, with pixel
 * (x, y) starting at (y * width + x) * 4. Reads outside the image return the nearest edge pixel,
 * while writes outside it are dropped. Negative sizes become 0, which leaves the array empty.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nw {

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    if (empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

float Image::MeanBrightness(int x, int y, int width, int height) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    // Both corners are clamped, not the size, so a rectangle partly outside keeps only its
    // overlap: x = -5 with width 10 covers columns 0 to 4 of a wider image.
    const int x1 = std::clamp(x + width, 0, width_), y1 = std::clamp(y + height, 0, height_);
    if (x1 <= x0 || y1 <= y0) return 0;
    double sum = 0;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4];
        for (int col = x0; col < x1; ++col, p += 4) sum += (p[0] + p[1] + p[2]) / 3.0;
    }
    return static_cast<float>(sum / (static_cast<double>(x1 - x0) * (y1 - y0)));
}

void Image::FlipVertically() {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Rows swap in pairs from the outside in; with an odd height the middle row stays put.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels_[top * stride];
        std::uint8_t* b = &pixels_[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

Rgba8 ToRgba8(const Color& color) {
    const auto channel = [](float v) {
        // Clamping comes first so that the rounded value fits a byte; 0.5 gives 127.5, which
        // rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace nw
