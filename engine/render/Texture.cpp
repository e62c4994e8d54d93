/*
 * Makes a texture from one fill colour or a finished image.
 */
#include "engine/render/Texture.h"

namespace nw {

Texture::Texture(int width, int height, Rgba8 fill) : image_(width, height, fill) {}

Texture::Texture(Image image) : image_(std::move(image)) {}

}  // namespace nw
