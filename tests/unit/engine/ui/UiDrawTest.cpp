// The draw lists: where quads, fills and glyphs land, opacity, clipping and textures.
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/ui/UiFont.h"
#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

// Positions are offsets from the centre of a 1920 × 1080 screen, y up: the box is centred on
// (1060, 500) and so covers 960..1160 by 460..540. ExtentOf() reports y up as well, although the
// vertices themselves count y down.
TEST_F(UiTest, AnImageIsAQuadOverItsRectInItsColour) {
    AddImage("Box", {100, -40}, {200, 80}, nullptr, {1, 0, 0, 0.5f});
    const UiDrawList& list = CanvasList();
    ASSERT_EQ(list.vertices.size(), 4u);
    const Extent e = ExtentOf(list);
    EXPECT_FLOAT_EQ(e.xMin, 960);
    EXPECT_FLOAT_EQ(e.xMax, 1160);
    EXPECT_FLOAT_EQ(e.yMin, 460);
    EXPECT_FLOAT_EQ(e.yMax, 540);
    const UiVertex& v = list.vertices[0];
    EXPECT_NEAR(v.red(), 1, 1e-3);
    EXPECT_NEAR(v.green(), 0, 1e-3);
    EXPECT_NEAR(v.alpha(), 0.5f, 0.01f);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 0) << "plain colour uses the font atlas's white pixel";
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    EXPECT_EQ(Draw().listCount, 2) << "the canvas, then the overlay";
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    // Expected extent relative to the rect (fractions), and covered share of the area.
    float xMin, xMax, yMin, yMax, area;
};

// Joins the canvas fixture with a parameter, so each case starts from a fresh engine and canvas.
class FillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, AFilledImageCoversItsShare) {
    const FillCase& c = GetParam();
    Image& image = AddImage("Bar", {0, 0}, {400, 200});  // x 760..1160, y 440..640
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    const UiDrawList& list = CanvasList();
    const Extent e = ExtentOf(list);
    // Extents are turned into fractions of the rect, with 0 at its left and bottom edges, to
    // compare with the case whatever the rect's size.
    EXPECT_NEAR((e.xMin - 760) / 400, c.xMin, 1e-3) << c.name;
    EXPECT_NEAR((e.xMax - 760) / 400, c.xMax, 1e-3) << c.name;
    EXPECT_NEAR((e.yMin - 440) / 200, c.yMin, 1e-3) << c.name;
    EXPECT_NEAR((e.yMax - 440) / 200, c.yMax, 1e-3) << c.name;
    // The extent alone cannot tell a wedge from a full box, so the summed triangle area is checked
    // too. It would also reveal triangles that overlap.
    EXPECT_NEAR(TriangleArea(list) / (400 * 200), c.area, 1e-3) << c.name;
}

// Fractions count from the bottom left, so 0.3 from the top covers y 0.7..1. A quarter turn
// clockwise from the top is the upper right quadrant, x and y both 0.5..1. A horizontal fill with
// the origin Bottom starts at the left. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(
        FillCase{"HorizontalHalf", FillMethod::Horizontal, FillOrigin::Bottom, 0.5f, 0, 0.5f, 0, 1, 0.5f},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, 0.75f, 1, 0, 1,
                 0.25f},
        FillCase{"VerticalFromTop", FillMethod::Vertical, FillOrigin::Top, 0.3f, 0, 1, 0.7f, 1, 0.3f},
        // From the bottom, clockwise: half a turn is the left half.
        FillCase{"RadialHalf", FillMethod::Radial360, FillOrigin::Bottom, 0.5f, 0, 0.5f, 0, 1, 0.5f},
        FillCase{"RadialQuarterFromTop", FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.5f, 1, 0.5f, 1,
                 0.25f},
        FillCase{"RadialWhole", FillMethod::Radial360, FillOrigin::Left, 1.0f, 0, 1, 0, 1, 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// Opacity is changed between draws, and each CanvasList() call reflects the values set just before
// it.
TEST_F(UiTest, AnEmptyFillDrawsNothingAndAGroupAtZeroHidesItsSubtree) {
    Image& empty = AddImage("Empty", {0, 0}, {100, 100});
    empty.type = ImageType::Filled;
    empty.fillAmount = 0;
    GameObject& panel = Element("Panel", {0, 0}, {500, 500});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    AddImage("Inside", {0, 0}, {100, 100}, &panel);
    GameObject& nested = Element("Nested", {0, 0}, {200, 200}, &panel);
    nested.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage("Deep", {0, 0}, {100, 100}, &nested, {1, 1, 1, 0.8f});
    Text& label = Element("Label", {0, 0}, {300, 50}, &nested).AddComponent<Text>();
    label.text = "Halo";

    group.alpha = 0;
    EXPECT_EQ(CanvasList().vertices.size(), 0u) << "opacity 0 hides everything under it";

    group.alpha = 0.5f;
    const UiDrawList& list = CanvasList();
    // The empty fill adds no vertices, so the order is fixed: 0 to 3 are Inside, 4 to 7 Deep, and
    // the label's four glyphs start at 8. Adding an element before these would shift the indices
    // used below.
    ASSERT_GE(list.vertices.size(), 8u + 16u);
    EXPECT_NEAR(list.vertices[0].alpha(), 0.5f, 0.01f) << "Inside: the group's opacity";
    // 0.5 from the panel, 0.5 from the nested group and 0.8 from the image's own colour make 0.2.
    EXPECT_NEAR(list.vertices[4].alpha(), 0.5f * 0.5f * 0.8f, 0.01f)
        << "Deep: groups multiply down, times its colour";
    EXPECT_NEAR(list.vertices[8].alpha(), 0.25f, 0.01f) << "texts too";
}

// Computes where the single line should lie from the measured width and the alignment, then
// compares it with the ink actually drawn.
TEST_F(UiTest, GlyphQuadsLieWhereTheTextIsLaidOut) {
    struct Case {
        TextAnchor alignment;
        float expectedLeft;  // of the ink, relative to the rect; negative: check the right edge instead
    };
    Text& text = Element("Label", {0, 0}, {800, 100}).AddComponent<Text>();  // x 560..1360, y 490..590
    text.text = "Halo dunia";
    text.fontSize = 40;
    const float width = UiFont::Default().MeasureWidth(text.text, 40);
    ASSERT_GT(width, 100);
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        text.alignment = a;
        const Extent e = ExtentOf(CanvasList());
        ASSERT_EQ(e.count, 9 * 4) << "one quad a visible character (the blank has none)";
        const Vector2 f = AnchorFraction(a);
        // The space left over, 800 - width, is shared out by the anchor's fraction: none of it on
        // the left for UpperLeft, half for MiddleCenter, all for LowerRight.
        const float lineLeft = 560 + (800 - width) * f.x;
        // The line is taken to be as high as the font size, 40, which leaves 60 units in the rect
        // of 100. The top is at 590 for an upper anchor, 560 for a middle and 530 for a lower one,
        // whose line then ends on the rect's bottom at 490.
        const float lineTop = 590 - (100 - 40) * (1 - f.y);
        EXPECT_NEAR(e.xMin, lineLeft, 6) << EnumName(a) << ": the first glyph's bearing at most";
        EXPECT_NEAR(e.xMax, lineLeft + width, 6) << EnumName(a);
        EXPECT_LE(e.yMax, lineTop + 0.5f) << EnumName(a) << ": glyphs under the line's top";
        EXPECT_GE(e.yMin, lineTop - 40 - 0.5f) << EnumName(a) << ": and above its bottom";
        // Guards against glyphs squashed flat, which would pass both limits above.
        EXPECT_GT(e.height(), 20) << EnumName(a);
    }
}

// Vertices 0 to 3 are the shadow and 4 to 7 the image. The same corner of each is compared, so the
// difference is the shadow's offset alone, with the y of -4 turning into +4.
TEST_F(UiTest, AShadowedImageDrawsADarkCopyFirstAndOffsetButAPartFilledOneNone) {
    Image& icon = AddImage("Icon", {0, 0}, {100, 100}, nullptr, Color::White());
    icon.shadowColor = {0, 0, 0, 0.6f};
    icon.shadowOffset = {4, -4};
    {
        const UiDrawList& list = CanvasList();
        ASSERT_EQ(list.vertices.size(), 8u) << "two quads";
        EXPECT_NEAR(list.vertices[0].alpha(), 0.6f, 0.01f) << "the shadow first";
        EXPECT_NEAR(list.vertices[4].red(), 1, 1e-3);
        EXPECT_NEAR(list.vertices[0].position.x - list.vertices[4].position.x, 4, 1e-3);
        EXPECT_NEAR(list.vertices[0].position.y - list.vertices[4].position.y, 4, 1e-3)
            << "lists count y down";
    }
    // The shadow's colour and offset stay set; the change of type alone has to drop the second
    // quad.
    icon.type = ImageType::Filled;
    icon.fillAmount = 0.5f;
    EXPECT_EQ(CanvasList().vertices.size(), 4u) << "a bar keeps no shadow";
}

TEST_F(UiTest, AShadowedTextDrawsItsGlyphsTwiceTheDarkCopyFirstAndOffset) {
    Text& text = Element("Label", {0, 0}, {800, 100}).AddComponent<Text>();
    text.text = "Kotak P3K";
    text.fontSize = 40;
    text.color = Color::White();
    // The extent is kept by value before the shadow is set, as the next CanvasList() call draws
    // anew.
    const Extent plain = ExtentOf(CanvasList());
    text.shadowColor = {0, 0, 0, 0.8f};
    text.shadowOffset = {3, -3};
    const UiDrawList& list = CanvasList();
    ASSERT_EQ(list.vertices.size(), 2 * static_cast<std::size_t>(plain.count));
    // The first half of the list is the shadow and the second the text, in the same glyph order.
    // Eight visible characters make 32 vertices, doubled to 64, so vertex 32 is the same corner of
    // the same glyph as vertex 0.
    const std::size_t half = list.vertices.size() / 2;
    EXPECT_NEAR(list.vertices[0].red(), 0, 1e-3) << "the shadow comes first, under the text";
    EXPECT_NEAR(list.vertices[0].alpha(), 0.8f, 0.01f);
    EXPECT_NEAR(list.vertices[half].red(), 1, 1e-3);
    EXPECT_NEAR(list.vertices[0].position.x - list.vertices[half].position.x, 3, 1e-3) << "offset right";
    EXPECT_NEAR(list.vertices[0].position.y - list.vertices[half].position.y, 3, 1e-3)
        << "and down (lists count y down)";
}

// At size 30 three lines take 90 of the 100 units and a fourth needs 120. The text must therefore
// wrap into at least four lines for the overflow and truncation checks to mean anything.
TEST_F(UiTest, LongTextWrapsInsideItsRectAndTruncatesWhenAsked) {
    Text& text = Element("Label", {0, 0}, {300, 100}).AddComponent<Text>();  // x 810..1110, y 490..590
    text.text = "Pintu ruang operasi terkunci. Cari kartu akses di meja perawat, lalu kembali ke lorong.";
    text.fontSize = 30;
    std::vector<Text::Line> lines;
    text.BuildLines(300, lines);
    ASSERT_GE(lines.size(), 4u) << "more lines than the rect holds";
    // The small excess over 300 allows for rounding when glyph advances are summed.
    for (const auto& l : lines) EXPECT_LE(l.width, 300.01f);
    const Extent wrapped = ExtentOf(CanvasList());
    EXPECT_GE(wrapped.xMin, 810 - 1);
    EXPECT_LE(wrapped.xMax, 1110 + 1);
    EXPECT_LT(wrapped.yMin, 490) << "more lines than fit run on below by default";

    text.verticalOverflow = VerticalWrapMode::Truncate;
    const Extent truncated = ExtentOf(CanvasList());
    EXPECT_GE(truncated.yMin, 490 - 0.5f) << "only whole lines that fit";

    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Truncation is switched off again so that only the horizontal mode accounts for the result.
    text.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(ExtentOf(CanvasList()).xMax, 1200) << "without wrapping the line runs on";
}

// Checks the atlas against a fixed set of characters and against the text table itself, so a new
// character in the table fails here instead of showing up as a gap on the screen.
TEST(UiFontTest, EveryCharacterOfTheGamesTextsHasAGlyph) {
    const UiFont& font = UiFont::Default();
    // Fatal on purpose: without the font file the loop would report a failure for character after
    // character and hide the cause.
    ASSERT_TRUE(font.loadedFromFile()) << "DejaVu Sans (fonts-dejavu-core) is missing";
    // Turns UTF-8 into code points; the input must be well formed. A sequence cut off at the end
    // of the string is not read past it.
    auto decode = [](const std::string& s) {
        std::u32string out;
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            // The lead byte gives the length, and the mask below keeps its payload bits: 0x1F for
            // two bytes, 0x0F for three, 0x07 for four. For é, the bytes C3 A9, that is 0xC3 &
            // 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
            const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
            for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
            out.push_back(cp);
            i += static_cast<std::size_t>(n);
        }
        return out;
    };
    // Indonesian and English beyond ASCII: loan words, names, typographic punctuation.
    const std::string extras = "é è ê ë à á â ä ï ö ü ç ñ É Ç “ ” ‘ ’ – — … • € ° ½ × ™ ŋ ě š ž";
    std::ifstream in(std::string(NIGHTWARD_CONTENT_DIR) + "/text/language-locate.json");
    // A file that cannot be opened gives an empty string, which the next line catches; otherwise
    // the loop would pass without checking the table.
    std::string tables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(tables.empty());
    for (const std::string& s : {extras, tables}) {
        // The file is scanned as raw text, so its keys and punctuation are checked along with the
        // translations.
        for (char32_t cp : decode(s)) {
            // Line breaks, tabs and other control characters need no glyph.
            if (cp >= 0x20) {
                EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
            }
        }
    }
    // Shows that HasGlyph() can answer no, without which the loop above would prove nothing.
    EXPECT_FALSE(font.HasGlyph(0x4E2D)) << "no CJK in the atlas";
}

// Clipping leaves the vertices alone: the big image keeps its whole quad, and the command's clip
// rect does the cutting. The two images need separate commands because their clip rects differ.
TEST_F(UiTest, AMaskClipsItsChildrenToItsRect) {
    GameObject& viewport = Element("Viewport", {0, 0}, {200, 100});  // x 860..1060, y 490..590
    viewport.AddComponent<Image>();
    viewport.AddComponent<Mask>().showMaskGraphic = false;
    AddImage("Big", {0, 0}, {1000, 1000}, &viewport);
    AddImage("Outside", {0, 0}, {50, 50});
    const UiDrawList& list = CanvasList();
    ASSERT_EQ(list.vertices.size(), 8u) << "the mask's own graphic is not shown";
    ASSERT_EQ(list.commands.size(), 2u);
    // Left, top, right and bottom in x, y, z, w. The viewport is centred on the screen, so turning
    // y over gives 490 for the top and 590 for the bottom.
    const Vector4 clip = list.commands[0].clipRect;
    EXPECT_FLOAT_EQ(clip.x, 860);
    EXPECT_FLOAT_EQ(clip.z, 1060);
    EXPECT_FLOAT_EQ(clip.y, 1080 - 590) << "clip rects are y down";
    EXPECT_FLOAT_EQ(clip.w, 1080 - 490);
    EXPECT_FLOAT_EQ(list.commands[1].clipRect.z, 1920) << "outside the mask: the whole screen";
}

// Covers both the choice of texture and the region, for an ordinary texture and for a render
// texture, whose rows run the other way.
TEST_F(UiTest, SpritesNameTheirTextureAndRegion) {
    auto texture = std::make_shared<Texture>(64, 32);
    auto target = std::make_shared<RenderTexture>(16, 16);
    Image& atlas = AddImage("Atlas", {-200, 0}, {100, 100});
    atlas.sprite = Sprite::FromPixels(texture, 0, 0, 32, 16);  // the top-left quarter
    Image& map = AddImage("Map", {200, 0}, {100, 100});
    map.sprite = Sprite(target);
    // Lists and textures are taken from the same Draw(), since a command holds only an index into
    // that data's texture table.
    const UiDrawData& data = Draw();
    const UiDrawList& list = data.lists[0];
    ASSERT_EQ(list.commands.size(), 2u);
    const UiTextureSource& first = data.textures[static_cast<std::size_t>(list.commands[0].texture)];
    EXPECT_EQ(first.kind, UiTextureSource::Kind::Texture);
    EXPECT_EQ(first.texture, texture);
    EXPECT_EQ(data.textures[static_cast<std::size_t>(list.commands[1].texture)].renderTexture, target);
    // Vertex 1 is the quad's top-left corner.
    EXPECT_NEAR(list.vertices[1].uv.x, 0, 1e-5);
    EXPECT_NEAR(list.vertices[1].uv.y, 0, 1e-5) << "a texture's top row is v = 0";
    // A region of 32 × 16 pixels out of 64 × 32 ends at u = 0.5 and v = 0.5. Vertex 0 is the
    // bottom left corner and vertex 2 the top right; vertex 5 is the top left of the second quad.
    EXPECT_NEAR(list.vertices[2].uv.x, 0.5f, 1e-5);
    EXPECT_NEAR(list.vertices[0].uv.y, 0.5f, 1e-5);
    EXPECT_NEAR(list.vertices[5].uv.y, 1, 1e-5) << "a render texture's top row is its last";
}

// A quarter turn swaps the width and height of the ink and moves its centre. Both are checked,
// because a swap alone would not show a wrong direction or pivot.
TEST_F(UiTest, TurnedElementsTurnTheirGlyphsAndQuads) {
    GameObject& label = Element("Label", {0, 0}, {400, 60});
    Text& text = label.AddComponent<Text>();
    text.text = "Tekan";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    const Extent flat = ExtentOf(CanvasList());
    RectTransform::Find(label)->SetRotation(90);
    const Extent turned = ExtentOf(CanvasList());
    EXPECT_NEAR(turned.width(), flat.height(), 1.5f);
    EXPECT_NEAR(turned.height(), flat.width(), 1.5f);
    // A quarter turn about the pivot (960, 540) takes (x, y) to (960 - (y - 540), 540 + (x - 960)).
    const Vector2 flatCentre{(flat.xMin + flat.xMax) / 2, (flat.yMin + flat.yMax) / 2};
    // The turn is anticlockwise with y up: a point 40 to the right of the pivot, (1000, 540), goes
    // to (960, 580), straight above it.
    EXPECT_NEAR((turned.xMin + turned.xMax) / 2, 960 - (flatCentre.y - 540), 1.5f);
    EXPECT_NEAR((turned.yMin + turned.yMax) / 2, 540 + (flatCentre.x - 960), 1.5f);
}

// The orders 1 and 5 decide the sequence of the canvases. The overlay belongs to no canvas, so its
// list has a null one and comes after them.
TEST_F(UiTest, CanvasesDrawBySortingOrderAndTheOverlayLast) {
    GameObject& topObject = engine.CreateGameObject("Top");
    Canvas& top = topObject.AddComponent<Canvas>();
    top.sortingOrder = 5;
    canvas->sortingOrder = 1;
    ui.DrawOverlayText({10, 10, 300, 40}, "debug", 20, Color::White());
    ui.DrawOverlayRect({0, 0, 5, 5}, Color::Black());
    const UiDrawData& data = Draw();
    ASSERT_EQ(data.listCount, 3);
    EXPECT_EQ(data.lists[0].canvas, canvas);
    EXPECT_EQ(data.lists[1].canvas, &top);
    EXPECT_EQ(data.lists[2].canvas, nullptr);
    EXPECT_EQ(data.lists[2].vertices.size(), (5u + 1u) * 4u) << "five glyphs and a rect";
    // This second Draw() queues nothing new. The overlay's list is still there, at the same index,
    // but empty.
    EXPECT_EQ(Draw().lists[2].vertices.size(), 0u) << "overlay items last one frame";
}

}  // namespace
}  // namespace nw::ui::test
