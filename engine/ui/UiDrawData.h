#pragma once
// What the interface draws each frame: one list per canvas (by sorting order) and the overlay list
// last, in screen pixels with the origin at the top-left and y growing downwards (the usual order
// for a 2D pass). Triangles with straight (not premultiplied) alpha, blended over the scene.
//
// A command draws indexCount indices from indexOffset, each added to vertexOffset, with `texture`
// (an index into UiDrawData::textures) and scissored to clipRect (xMin, yMin, xMax, yMax). A texture
// coordinate's v = 0 is the first row the texture stores: the top row of a Texture and of the font
// atlas, the bottom row of a RenderTexture (its v is already flipped so it stands upright).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace nw {
class RenderTexture;
class Texture;
}  // namespace nw

namespace nw::ui {

struct UiVertex {
    Vector2 position{0};
    Vector2 uv{0};
    std::uint32_t color = 0;  // RGBA, 8 bits a channel, red in the lowest byte

    float red() const { return static_cast<float>(color & 0xff) / 255.0f; }
    float green() const { return static_cast<float>((color >> 8) & 0xff) / 255.0f; }
    float blue() const { return static_cast<float>((color >> 16) & 0xff) / 255.0f; }
    float alpha() const { return static_cast<float>(color >> 24) / 255.0f; }
};

struct UiDrawCommand {
    Vector4 clipRect{0};
    int texture = 0;
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexOffset = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<UiDrawCommand> commands;
    const void* canvas = nullptr;  // the Canvas drawn, none for the overlay
};

struct UiTextureSource {
    enum class Kind { FontAtlas, Texture, RenderTexture };
    Kind kind = Kind::FontAtlas;
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
};

struct UiDrawData {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiDrawList> lists;  // only the first listCount are this frame's
    int listCount = 0;
    std::vector<UiTextureSource> textures;  // textures[0] is the font atlas

    int totalVertices() const;
    int totalIndices() const;
};

// The font atlas's pixels (RGBA, white with coverage in alpha, rows from the top).
struct UiFontAtlasPixels {
    const unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace nw::ui
