#pragma once
// A coloured rectangle, optionally showing a sprite, optionally filled: with type Filled only the
// fillAmount (0..1) share is drawn, horizontally, vertically, or as a sweep about the centre.
// A radial sweep covers its share of the angle, which on a square is also its share of the area at
// the quarters.
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nw::ui {

class Image : public Graphic {
public:
    Sprite sprite;
    // For content: a generated texture shown when no sprite is set.
    GeneratedTexture generatedTexture = GeneratedTexture::None;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    // Keep the sprite's shape, centred in the rect.
    bool preserveAspect = false;
    // A copy drawn first, `shadowOffset` units away, so an icon stays legible over a bright scene;
    // none while the shadow colour is fully transparent, and none for a part-filled image.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{3, -3};

    void Paint(UiPainter& painter) const override;
    // The sprite's pixel size; zero without one.
    Vector2 PreferredSize(float width) const override;
};

}  // namespace nw::ui
