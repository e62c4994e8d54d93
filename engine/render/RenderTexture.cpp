/*
 * Sizes an off-screen picture, holding both sides at 1 or more; version_ moves only when a resize
 * really changes the size.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace nw {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
}

}  // namespace nw
