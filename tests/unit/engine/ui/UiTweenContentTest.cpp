// The tween library on interface values, and interfaces written as content.
#include "engine/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiTween.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"
#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

TEST_F(UiTest, OpacityPositionAndScaleAnimateThroughTheTweenLibrary) {
    GameObject& panel = Element("Panel", {0, 0}, {200, 200});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // The group draws nothing itself; this image gives its opacity and the panel's scale something
    // to show in the draw list.
    Image& image = AddImage("Inside", {0, 0}, {200, 200}, &panel);
    (void)image;
    RectTransform& rt = *RectTransform::Find(panel);

    UiTween::Fade(group, 0, 1, 0.5f);
    UiTween::MoveAnchored(rt, {-500, 0}, 0.5f);
    // The scale tween is given only its end value and starts from the current scale, so zero has
    // to be set before it is created.
    rt.SetLocalScale({0, 0, 1});
    UiTween::Scale(rt, {1, 1, 1}, 0.5f).Unscaled();
    EXPECT_EQ(CanvasList().vertices.size(), 0u) << "starts at opacity 0 and scale 0";

    engine.RunFrames(15);  // a quarter second
    // The reference points into the draw data that each CanvasList call rebuilds, so everything is
    // read from `half` before the next call.
    const UiDrawList& half = CanvasList();
    ASSERT_EQ(half.vertices.size(), 4u);
    // 15 of the 30 frames that half a second takes: opacity 0.5, width 0.5 * 200 = 100, and x
    // halfway to -500. The margins allow for about a frame of difference.
    EXPECT_NEAR(half.vertices[0].alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(ExtentOf(half).width(), 100, 2);
    EXPECT_NEAR(rt.anchoredPosition().x, -250, 10);

    // This runs 15 frames past the end, so the exact comparisons also show that finished tweens
    // stay on their end values.
    engine.RunFrames(30);
    const UiDrawList& done = CanvasList();
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(ExtentOf(done).width(), 200);
    EXPECT_FLOAT_EQ((ExtentOf(done).xMin + ExtentOf(done).xMax) / 2, 960 - 500)
        << "moved with its anchored position";

    // Destroying the element stops its tweens quietly.
    UiTween::Fade(group, 0, 1);
    // The fade just started is still running when its target goes away; the frames that follow
    // must neither touch the destroyed group nor draw anything.
    Destroy(&panel);
    engine.RunFrames(5);
    EXPECT_EQ(CanvasList().vertices.size(), 0u);
}

struct Counter final : Component {
    int clicks = 0;
    // Starts outside the slider's range, so the check on 0.8 can only pass through a real call.
    float volume = -1;
    void Count() { ++clicks; }
};

TEST(UiContentTest, AnInterfaceWrittenAsContentLaysOutAndClicks) {
    nw::test::ScratchContentFolder scratch("ui");
    content::TypeRegistry types;
    content::RegisterEngineTypes(types);
    // The content below names this type and its operations, so they are registered before the
    // library uses the registry.
    types.Component<Counter>("Counter")
        .Operation("Count", &Counter::Count)
        .FloatOperation("SetVolume", [](Counter& c, float v) { c.volume = v; });
    scratch.Write("templates/menu.json", R"({"object": {
        "name": "Menu",
        "components": [{"type": "Canvas", "matchWidthOrHeight": 1}, {"type": "Counter"},
                       {"type": "CanvasGroup", "alpha": 0.5}],
        "children": [
            {"name": "Start", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [300, 100], "anchoredPosition": [50, 60]},
                {"type": "Image", "color": [0.2, 0.2, 0.2], "imageType": "Filled", "fillAmount": 0.5},
                {"type": "Button", "onClick": ["Counter.Count"]}],
             "children": [{"name": "Label", "components": [
                {"type": "Text", "text": "Mulai", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
            {"name": "Volume", "components": [
                {"type": "Slider", "value": 0.3, "onValueChanged": ["Counter.SetVolume"]},
                {"type": "VerticalLayoutGroup", "spacing": 4, "padding": {"left": 2}}]}
        ]}})");
    Engine engine;
    content::ContentLibrary library(engine, scratch.root(), types);
    UiService& ui = UiService::Of(engine);
    ui.SetScreenSize({1280, 720});
    // Counter sits on the root while the button and slider are its children, so each operation
    // name is resolved by searching upwards in the new copy.
    GameObject& menu = engine.Instantiate(*library.Template("templates/menu.json"));
    ui.Layout();
    RectTransform& start = *RectTransform::Find(menu.transform().Find("Start")->gameObject());
    const Rect r = start.screenRect();
    // The canvas matches the height alone: 720 / 1080 = 2/3 pixels a unit, so 50 units from the
    // left edge become 33.3 pixels.
    EXPECT_NEAR(r.x, 50 * 2 / 3.0f, 0.01f);
    EXPECT_NEAR(r.y, 60 * 2 / 3.0f, 0.01f);
    EXPECT_NEAR(r.width, 200, 0.01f);
    GameObject& volume = menu.transform().Find("Volume")->gameObject();
    Slider& slider = *volume.GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    EXPECT_EQ(volume.GetComponent<VerticalLayoutGroup>()->padding.left, 2);

    Button& button = *menu.transform().Find("Start")->gameObject().GetComponent<Button>();
    // Calls the click handler directly, so the wiring from the content is tested without touches
    // or frames.
    button.OnPointerClick({});
    EXPECT_EQ(menu.GetComponent<Counter>()->clicks, 1);
    // Unlike the quiet setter, SetValue calls the operations, and that is how the volume gets to
    // the counter.
    slider.SetValue(0.8f);
    EXPECT_FLOAT_EQ(menu.GetComponent<Counter>()->volume, 0.8f);

    ui.BuildDrawData();
    const UiDrawList& list = ui.drawData().lists[0];
    // At least 4 vertices for the button's image and 4 for each of the label's five letters. It is
    // an ASSERT because the next check reads the first vertex.
    ASSERT_GE(list.vertices.size(), 4u + 5u * 4u);
    EXPECT_NEAR(list.vertices[0].alpha(), 0.5f, 0.01f) << "the group on the canvas";
}

}  // namespace
}  // namespace nw::ui::test
