/*
 * Converts between pixels of a texture and the fractional region a sprite keeps.
 */
#include "engine/ui/Sprite.h"

namespace nw::ui {

// In a 100 by 200 texture, x 10, y 20, width 30 and height 40 give the region (0.1, 0.7, 0.3,
// 0.2), y being 1 - 60 / 200. A null or zero-sized texture leaves the region whole, as there is
// nothing to divide by.
Sprite Sprite::FromPixels(std::shared_ptr<const Texture> t, int x, int y, int width, int height) {
    Sprite s;
    if (t && t->width() > 0 && t->height() > 0) {
        const float w = static_cast<float>(t->width());
        const float h = static_cast<float>(t->height());
        // Rows count from the top; the region's y from the bottom.
        s.region = {static_cast<float>(x) / w, 1.0f - static_cast<float>(y + height) / h,
                    static_cast<float>(width) / w, static_cast<float>(height) / h};
    }
    s.texture = std::move(t);
    return s;
}

Vector2 Sprite::pixelSize() const {
    if (texture)
        return {region.width * static_cast<float>(texture->width()),
                region.height * static_cast<float>(texture->height())};
    if (renderTexture)
        return {region.width * static_cast<float>(renderTexture->width()),
                region.height * static_cast<float>(renderTexture->height())};
    return {0, 0};
}

}  // namespace nw::ui
