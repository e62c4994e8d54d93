#pragma once
// What an Image shows: a generated texture, a camera's render texture, or a region of either (an
// atlas). No sprite means a plain colour. The region is in fractions of the picture as it is seen,
// (0, 0) at its bottom-left.
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace nw::ui {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;  // used when there is no texture
    Rect region{0, 0, 1, 1};

    Sprite() = default;
    explicit Sprite(std::shared_ptr<const Texture> t, Rect r = {0, 0, 1, 1})
        : texture(std::move(t)), region(r) {}
    explicit Sprite(std::shared_ptr<RenderTexture> t, Rect r = {0, 0, 1, 1})
        : renderTexture(std::move(t)), region(r) {}
    // A region given in pixels of the texture, rows counted from the top as the texture stores them.
    static Sprite FromPixels(std::shared_ptr<const Texture> t, int x, int y, int width, int height);

    bool empty() const { return !texture && !renderTexture; }
    // The region's size in texture pixels (zero without a texture).
    Vector2 pixelSize() const;
};

}  // namespace nw::ui
