// Interface costs: laying out and building the draw lists of a phone-like screen of N elements
// (panels in a canvas group, rows of a vertical layout with an icon, a label and a filled bar each,
// buttons, and a masked scrolling list), as the render phase does every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace nw::ui {
namespace {

GameObject& Child(Engine& engine, GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject& go = engine.CreateGameObject(name, &parent.transform());
    RectTransform::Of(go).Place({0.5f, 0.5f}, position, size);
    return go;
}

// About `count` elements: each row is a panel, an icon, a label and a bar (four), every fifth row a
// button with its label instead of the bar. In the scrolling list most rows lie outside the mask, whose
// clip culls their text; `grid` puts every row on the screen instead.
void BuildScreen(Engine& engine, int count, bool grid) {
    GameObject& root = engine.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>().alpha = 0.9f;
    GameObject& list = Child(engine, root, "List", {0, 0}, {900, 1000});
    list.AddComponent<Image>().color = {0.05f, 0.05f, 0.06f, 0.9f};
    list.AddComponent<Mask>();
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    GameObject& content = Child(engine, list, "Content", {0, 0}, {900, 0});
    RectTransform& contentRect = *RectTransform::Find(content);
    contentRect.Place({0.5f, 1}, {0, 0}, {900, 0}, {0.5f, 1});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 8;
    column.padding = {12, 12, 12, 12};
    column.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = contentRect;

    int made = 4;
    for (int row = 0; made < count; ++row) {
        GameObject& panel = Child(engine, grid ? root : content, "Row", {0, 0}, {876, 90});
        if (grid) {
            RectTransform& r = *RectTransform::Find(panel);
            r.SetAnchoredPosition({-480.0f + static_cast<float>(row % 2) * 960.0f,
                                   480.0f - static_cast<float>(row / 2) * 45.0f});
            r.SetLocalScale({1, 0.45f, 1});
        }
        panel.AddComponent<Image>().color = {0.12f, 0.12f, 0.14f, 1};
        Image& icon = Child(engine, panel, "Icon", {-390, 0}, {64, 64}).AddComponent<Image>();
        icon.color = {0.8f, 0.2f, 0.2f, 1};
        Text& label = Child(engine, panel, "Label", {-60, 15}, {560, 40}).AddComponent<Text>();
        label.text = "Kunci ruang operasi " + std::to_string(row) + " — dapatkan";
        label.fontSize = 30;
        made += 3;
        if (row % 5 == 4) {
            GameObject& b = Child(engine, panel, "Button", {330, 0}, {180, 60});
            b.AddComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
            b.AddComponent<Button>();
            Text& caption = Child(engine, b, "Caption", {0, 0}, {170, 50}).AddComponent<Text>();
            caption.text = "Buka";
            caption.alignment = TextAnchor::MiddleCenter;
            made += 2;
        } else {
            Image& bar = Child(engine, panel, "Bar", {-60, -25}, {560, 14}).AddComponent<Image>();
            bar.type = ImageType::Filled;
            bar.fillAmount = static_cast<float>(row % 10) / 10.0f;
            made += 1;
        }
    }
}

void Run(benchmark::State& state, bool grid) {
    Engine engine;
    UiService& ui = UiService::Of(engine);
    ui.SetScreenSize({1280, 720});
    BuildScreen(engine, static_cast<int>(state.range(0)), grid);
    ui.BuildDrawData();  // the font atlas and the lists' first growth
    for (auto _ : state) {
        ui.BuildDrawData();
        benchmark::DoNotOptimize(ui.drawData().lists.data());
    }
    state.counters["elements"] = ui.stats().elements;
    state.counters["vertices"] = ui.stats().vertices;
    state.counters["commands"] = ui.stats().commands;
}

void BM_UiLayoutDraw(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_UiLayoutDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every element on the screen (rows squashed by a transform scale): nothing is culled.
void BM_UiLayoutDrawAllShown(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_UiLayoutDrawAllShown)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw::ui
