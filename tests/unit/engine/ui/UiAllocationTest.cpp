// Frame to frame, laying out and drawing a steady interface allocates nothing.
#include "engine/core/Transform.h"
#include "tests/unit/engine/support/AllocationCounter.h"
#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

// Builds a masked list of twenty rows with sprites, wrapped labels and radial bars, plus overlay
// text, then counts allocations while nothing changes. The variety matters: each kind of element
// fills the draw lists by its own path.
TEST_F(UiTest, SteadyFramesAllocateNothing) {
    if (!nw::test::AllocationCounter::available()) GTEST_SKIP() << "allocations are not counted here";
    auto texture = std::make_shared<Texture>(8, 8);
    GameObject& list = Element("List", {0, 0}, {600, 400});
    list.AddComponent<Mask>();
    list.AddComponent<Image>();
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.childControlHeight = true;
    for (int i = 0; i < 20; ++i) {
        GameObject& row = Element("Row", {0, 0}, {600, 40}, &list);
        row.AddComponent<Image>().sprite = Sprite(texture);
        Text& t = Element("Label", {0, 0}, {500, 30}, &row).AddComponent<Text>();
        t.text = "Baris nomor " + std::to_string(i) + " dengan teks yang cukup panjang untuk dibungkus";
        Image& bar = Element("Bar", {0, -15}, {500, 6}, &row).AddComponent<Image>();
        bar.type = ImageType::Filled;
        bar.fillMethod = FillMethod::Radial360;
        bar.fillAmount = 0.3f;
    }
    ui.SetFpsOverlay(true);
    int drawn = 0;
    ui.AddOverlayDrawer([&](UiService& s) {
        s.DrawOverlayText({10, 10, 400, 200}, "console line one\nline two", 14, Color::White());
        ++drawn;
    });
    // Warm-up frames, in which buffers may still grow; only what comes after has to be free of
    // allocations.
    engine.RunFrames(3);
    long allocations = 0;
    {
        // The counter lives in its own block, so the checks below, which may allocate, are not
        // counted.
        nw::test::AllocationCounter counter;
        engine.RunFrames(10);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // 3 warm-up and 10 measured frames: the drawer ran once in each, so a zero count cannot come
    // from drawing being skipped.
    EXPECT_EQ(drawn, 13);
}

}  // namespace
}  // namespace nw::ui::test
