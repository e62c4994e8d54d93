// Canvas scaling, rect transforms, layout groups and fitters: where elements land on the screen.
#include <cmath>

#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

// Compares the four fields separately, to a hundredth of a pixel, so that one failure doesn't hide
// the others. Failures are reported from inside this helper, and `what` is what tells the calls
// apart.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST(CanvasScaleTest, ReferenceResolutionIsFittedToTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio. Between them the ratios are blended as
    // powers, not averaged: for 2560 x 1080 at 0.5 the result is sqrt(1.333 * 1), about 1.155,
    // where a plain mean would give 1.167.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},  // same shape: any match
        {{1280, 720}, 0.0f, 2.0f / 3.0f},
        {{2560, 1080}, 0.0f, 2560.0f / 1920.0f},  // wide screen fitted by width
        {{2560, 1080}, 1.0f, 1.0f},               // ... or by height
        {{2560, 1080}, 0.5f, std::sqrt(2560.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        // ScaleFor works from the canvas's settings and the size passed in, so a canvas without an
        // engine or a layout is enough.
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    Canvas constant;
    constant.scaleMode = CanvasScaleMode::ConstantPixelSize;
    constant.scaleFactor = 2;
    // On this screen the default mode would give 2/3; a constant scale ignores the screen size.
    EXPECT_FLOAT_EQ(constant.ScaleFor({1280, 720}), 2);
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRect) {
    GameObject& corner = Element("Corner", {0, 0}, {100, 50});
    RectTransform& c = *RectTransform::Find(corner);
    // The rect's own top-right corner is held at (1920 - 10, 1080 - 20) = (1910, 1060). Taking off
    // its size of 100 x 50 gives the bottom-left (1810, 1010).
    c.Place({1, 1}, {-10, -20}, {100, 50}, {1, 1});  // top-right, inset

    GameObject& band = Element("Band", {0, 0}, {0, 0});
    RectTransform& b = *RectTransform::Find(band);
    // What remains is 1920 - 10 - 20 = 1890 wide and 1080 - 30 - 40 = 1010 high, starting at (10,
    // 40), since y counts from the bottom.
    b.Stretch({10, 20, 30, 40});  // left, right, top, bottom

    GameObject& inner = Element("Inner", {0, 0}, {0, 0}, &band);
    // The offset counts from the band's corner at (10, 40), not from the screen's, which gives
    // (15, 45).
    RectTransform::Find(inner)->Place({0, 0}, {5, 5}, {20, 20}, {0, 0});  // bottom-left of the band

    // Screen rects are results of the layout, so it has to run after the last change and before
    // they are read.
    ui.Layout();
    ExpectRect(c.screenRect(), {1810, 1010, 100, 50}, "anchored to the top-right corner");
    ExpectRect(b.screenRect(), {10, 40, 1890, 1010}, "stretched with an inset");
    ExpectRect(RectTransform::Find(inner)->screenRect(), {15, 45, 20, 20}, "inside its parent");
    EXPECT_EQ(c.anchoredPosition(), Vector2(-10, -20)) << "the transform's local position";
}

TEST_F(UiTest, TheCanvasScaleAndTransformScaleAndRotationApply) {
    ui.SetScreenSize({1280, 720});
    GameObject& panel = Element("Panel", {300, 0}, {200, 100});
    GameObject& child = Element("Child", {0, 0}, {50, 50}, &panel);
    ui.Layout();
    // 2/3 pixels a unit: centre (960 + 300, 540) * 2/3.
    ExpectRect(RectTransform::Find(panel)->screenRect(),
               {(1260 - 100) * 2 / 3.0f, (540 - 50) * 2 / 3.0f, 200 * 2 / 3.0f, 100 * 2 / 3.0f},
               "scaled canvas");

    RectTransform& rt = *RectTransform::Find(panel);
    rt.SetLocalScale({2, 2, 1});
    ui.Layout();
    // The child's 50 units are multiplied by the parent's scale of 2 and the canvas's 2/3, about
    // 66.7 pixels, though its own scale was never touched.
    EXPECT_NEAR(RectTransform::Find(child)->screenRect().width, 50 * 2 * 2 / 3.0f, 0.01f)
        << "scale reaches children";

    // The scale is put back first so that the next sizes show the rotation alone.
    rt.SetLocalScale({1, 1, 1});
    rt.SetRotation(90);
    ui.Layout();
    // screenRect is the upright box around the turned element: 133.3 x 66.7 pixels become 66.7 x
    // 133.3.
    const Rect turned = rt.screenRect();
    EXPECT_NEAR(turned.width, 100 * 2 / 3.0f, 0.01f) << "a quarter turn swaps the sides";
    EXPECT_NEAR(turned.height, 200 * 2 / 3.0f, 0.01f);
    EXPECT_NEAR(rt.rotation(), 90, 1e-3f);
    const auto corners = rt.ScreenCorners();  // bottom-left of the rect turns to the bottom-right
    // Positive angles turn counter-clockwise. From the pivot in the middle, the corner at (-100,
    // -50) goes to (50, -100), which is the box's bottom right.
    EXPECT_NEAR(corners[0].x, turned.xMax(), 0.01f);
    EXPECT_NEAR(corners[0].y, turned.y, 0.01f);
}

TEST_F(UiTest, ObjectsWithoutRectTransformFillTheirParentAndInactiveOnesAreLeftOut) {
    GameObject& panel = Element("Panel", {0, 0}, {400, 200});
    // Created through the engine and not through Element, which would have given it a
    // RectTransform.
    GameObject& plain = engine.CreateGameObject("Plain", &panel.transform());
    GameObject& leaf = Element("Leaf", {0, 0}, {10, 10}, &plain);
    GameObject& hidden = Element("Hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    ui.Layout();
    EXPECT_TRUE(RectTransform::Find(leaf)->laidOut());
    // Centred on the panel at (960, 540), a 10 x 10 leaf starts at (955, 535). Its parent has no
    // rect of its own to supply, so the panel's must have come through.
    ExpectRect(RectTransform::Find(leaf)->screenRect(), {955, 535, 10, 10},
               "a plain object passes its rect on");
    EXPECT_FALSE(RectTransform::Find(hidden)->laidOut());
    // The plain object counts as an element even without a RectTransform; the hidden one doesn't.
    EXPECT_EQ(ui.stats().elements, 4) << "canvas, panel, plain, leaf";
}

// One layout to try. `control` and `expand` are each applied to both width and height, and `name`
// labels failures as well as the generated test.
struct GroupCase {
    const char* name;
    bool vertical;
    bool control;
    bool expand;
    TextAnchor alignment;
    // Expected first and second child rects, relative to the group's bottom-left.
    Rect first, second;
};

class LayoutGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupTest, PlacesChildrenInALine) {
    const GroupCase& c = GetParam();
    GameObject& group = Element("Group", {0, 0}, {300, 200});
    // Both branches are cast to the base class because the conditional operator needs one common
    // type.
    LayoutGroup* g = c.vertical ? static_cast<LayoutGroup*>(&group.AddComponent<VerticalLayoutGroup>())
                                : static_cast<LayoutGroup*>(&group.AddComponent<HorizontalLayoutGroup>());
    g->padding = {10, 20, 30, 40};  // inner box: x 10..280, y 40..170
    g->spacing = 5;
    g->childAlignment = c.alignment;
    g->childControlWidth = g->childControlHeight = c.control;
    g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
    GameObject& a = Element("A", {0, 0}, {40, 30}, &group);
    GameObject& b = Element("B", {0, 0}, {60, 20}, &group);
    // Each child states a preference for one side only, so the other side falls back to its own
    // size: A becomes 40 x 50 and B 70 x 20. The preferences count only in cases where the group
    // controls its children.
    a.AddComponent<LayoutElement>().preferredHeight = 50;
    b.AddComponent<LayoutElement>().preferredWidth = 70;
    ui.Layout();
    // The group sits in the middle of the screen; its corner is subtracted so that the expected
    // rects can be written from the group's bottom-left.
    const Rect origin = RectTransform::Find(group)->screenRect();
    auto rel = [&](GameObject& go) {
        Rect r = RectTransform::Find(go)->screenRect();
        r.x -= origin.x;
        r.y -= origin.y;
        return r;
    };
    ExpectRect(rel(a), c.first, c.name);
    ExpectRect(rel(b), c.second, c.name);
}

// Rects follow from the inner box, x 10..280 and y 40..170. Own sizes from the top: A starts at
// 170 - 30 = 140, B at 140 - 5 - 20 = 115. Centred: the block is 50 + 5 + 20 = 75 high around y
// 105, so its top is 142.5 and A starts at 92.5. Expanded: A gets 50 + 27.5 = 77.5 and B 47.5.
// Bottom right: the row is 40 + 5 + 60 = 105 wide, so it starts at 280 - 105 = 175.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupTest,
    ::testing::Values(
        // Own sizes, stacked from the top-left.
        GroupCase{"vertical, own sizes",
                  true,
                  false,
                  false,
                  TextAnchor::UpperLeft,
                  {10, 140, 40, 30},
                  {10, 115, 60, 20}},
        // Preferred sizes (A: 50 high, B: 70 wide; else their own), the block centred.
        GroupCase{"vertical, controlled",
                  true,
                  true,
                  false,
                  TextAnchor::MiddleCenter,
                  {125, 92.5f, 40, 50},
                  {110, 67.5f, 70, 20}},
        // Expanded: the 130 units of height shared out (50 + 20 + 5 spacing leaves 55, 27.5 each).
        GroupCase{"vertical, expanded",
                  true,
                  true,
                  true,
                  TextAnchor::UpperLeft,
                  {10, 92.5f, 270, 77.5f},
                  {10, 40, 270, 47.5f}},
        GroupCase{"horizontal, own sizes, bottom right",
                  false,
                  false,
                  false,
                  TextAnchor::LowerRight,
                  {175, 40, 40, 30},
                  {220, 40, 60, 20}},
        GroupCase{"horizontal, controlled",
                  false,
                  true,
                  false,
                  TextAnchor::UpperLeft,
                  {10, 120, 40, 50},
                  {55, 150, 70, 20}}),
    [](const auto& param) {
        // Test names can't hold spaces or commas, so each becomes an underscore: "vertical, own
        // sizes" turns into "vertical__own_sizes". Case names must still differ after this.
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiTest, AFitterGrowsAListWithItsItemsAndTextsReportTheirSize) {
    GameObject& list = Element("List", {0, 0}, {400, 0});
    RectTransform& rt = *RectTransform::Find(list);
    rt.Place({0.5f, 1}, {0, 0}, {400, 0}, {0.5f, 1});  // hangs from the top
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.childControlHeight = true;
    // Keeps the rows at their own 60 units, so that the total is the plain sum of the items.
    v.childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Element("Row", {0, 0}, {400, 60}, &list);
    Text& label = Element("Label", {0, 0}, {400, 10}, &list).AddComponent<Text>();
    // The label's rect is only 10 high, but the group controls heights and asks the text, which
    // reports two lines of 40.
    label.fontSize = 40;
    label.text = "one\ntwo";
    ui.Layout();
    // 180 + 80 + 30 = 290; four children have three gaps between them.
    EXPECT_NEAR(rt.rect().height, 3 * 60 + 80 + 3 * 10, 0.01f) << "rows, two text lines, spacing";
    // With the pivot at the top, all of the growth from height 0 goes downwards.
    EXPECT_NEAR(rt.screenRect().yMax(), 1080, 0.01f) << "the top stays";
}

}  // namespace
}  // namespace nw::ui::test
