// The interface drawn through OpenGL over the scene: fills, texts and hidden groups, read back as pixels.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "engine/ui/gl/UiGLRenderer.h"
#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

// 960 x 540: the canvas's 1920 x 1080 units at half a pixel each.
class UiPixelTest : public GlRenderTestOf<960, 540> {
protected:
    void SetUp() override {
        GlRenderTestOf::SetUp();
        if (!engine) return;
        AddCamera();
        ui = &ui::UiService::Of(*engine);
        ui->SetRenderer(ui::gl::CreateUiRenderer());
        canvas = &engine->CreateGameObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    // An element at a rect of the canvas given by its bottom-left corner and size, in units.
    GameObject& Element(Vector2 corner, Vector2 size, GameObject* parent = nullptr) {
        GameObject& go = engine->CreateGameObject("Element", &(parent ? *parent : *canvas).transform());
        ui::RectTransform::Of(go).Place({0, 0}, corner, size, {0, 0});
        return go;
    }
    // Pixels of the picture with red above 128 in a rect of pixels (rows from the top).
    static int Bright(const Image& image, int x0, int y0, int x1, int y1, bool redOnly = false) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = image.At(x, y);
                if (p.r > 128 && (!redOnly || (p.g < 80 && p.b < 80))) ++n;
            }
        return n;
    }

    ui::UiService* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiPixelTest, AFilledImageAtHalfCoversHalfItsRect) {
    ui::Image& bar = Element({200, 200}, {800, 200}).AddComponent<ui::Image>();  // pixels x 100..500
    bar.type = ui::ImageType::Filled;
    bar.fillAmount = 0.5f;
    const Image image = Frame();
    // Rows 540 - (200 + 200) / 2 .. 540 - 200 / 2 = 340..440 from the top.
    const int lit = Bright(image, 100, 340, 500, 440);
    EXPECT_NEAR(lit, 200 * 100, 200 * 2) << "half of the 400 x 100 pixels";
    EXPECT_EQ(Bright(image, 100, 340, 298, 440), 198 * 100) << "the left half, filled";
    EXPECT_EQ(Bright(image, 302, 340, 500, 440), 0) << "the right half, empty";
}

TEST_F(UiPixelTest, ATextsPixelsAppearWhereItIsLaidOutAndAHiddenGroupDrawsNothing) {
    GameObject& label = Element({100, 700}, {1200, 120});  // pixels x 50..650, rows 150..210
    ui::Text& text = label.AddComponent<ui::Text>();
    text.text = "Ruang Jenazah";
    text.fontSize = 100;
    text.color = {1, 0, 0, 1};
    GameObject& panel = Element({1300, 100}, {500, 500});
    panel.AddComponent<ui::CanvasGroup>().alpha = 0;
    panel.AddComponent<ui::Image>().color = {1, 0, 0, 1};

    const Image image = Frame();
    // The glyphs' quads, as laid out, in pixels.
    const ui::UiDrawList& list = ui->drawData().lists[0];
    ASSERT_FALSE(list.vertices.empty());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ui::UiVertex& v : list.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    const int inside = Bright(image, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1,
                              static_cast<int>(y1) + 1, true);
    const int everywhere = Bright(image, 0, 0, kWidth, kHeight, true);
    EXPECT_GT(inside, 600) << "the letters are drawn";
    EXPECT_EQ(everywhere, inside) << "and nowhere else: the panel at opacity 0 shows nothing";
    EXPECT_GE(x0, 50);
    EXPECT_LE(y1, 210 + 1);
    EXPECT_EQ(Bright(image, 650, 50, 900, 300, true), 0) << "the hidden panel's rect";
}

}  // namespace
}  // namespace nw::test
