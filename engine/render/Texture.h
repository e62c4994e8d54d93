#pragma once
// A texture made on the CPU (generated patterns, fonts, pictures): its pixels and how it is
// sampled. Backends upload it when first drawn and again after Apply().
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace nw {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    Texture(int width, int height, Rgba8 fill = {255, 255, 255, 255});
    explicit Texture(Image image);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    // Edits show once Apply() is called.
    Image& mutableImage() { return image_; }
    void SetPixel(int x, int y, Rgba8 value) { image_.Set(x, y, value); }
    void Apply() { ++version_; }

    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Trilinear;
    // Colour pictures are stored gamma-encoded; data textures (masks, noise) are not.
    bool srgb = true;

    // Changes whenever the pixels are applied; backends re-upload on a change.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    Image image_;
    std::uint64_t version_ = 1;
};

}  // namespace nw
