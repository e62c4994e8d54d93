#pragma once
// A fresh engine with the interface on a 1920 x 1080 screen (one unit a pixel), and helpers to build
// small interfaces in code and read back what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace nw::ui::test {

// The smallest screen box (y up, pixels) holding a set of draw-list vertices (which are y down).
struct Extent {
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    int count = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        ui.SetScreenSize({1920, 1080});
        canvasObject = &engine.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // A child of `parent` (the canvas by default) at `position` (its centre, from the parent's
    // centre) of `size`.
    GameObject& Element(const std::string& name, Vector2 position, Vector2 size,
                        GameObject* parent = nullptr) {
        GameObject& go = engine.CreateGameObject(name, &(parent ? *parent : *canvasObject).transform());
        RectTransform& rt = RectTransform::Of(go);
        rt.Place({0.5f, 0.5f}, position, size);
        return go;
    }
    Image& AddImage(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr,
                    Color color = Color::White()) {
        Image& image = Element(name, position, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }

    // The screen point (y up) of a position relative to the screen's centre.
    static Vector2 Screen(Vector2 fromCentre) { return Vector2(960, 540) + fromCentre; }

    const UiDrawData& Draw() {
        ui.BuildDrawData();
        return ui.drawData();
    }
    const UiDrawList& CanvasList() {
        const UiDrawData& d = Draw();
        for (int i = 0; i < d.listCount; ++i)
            if (d.lists[static_cast<std::size_t>(i)].canvas == canvas)
                return d.lists[static_cast<std::size_t>(i)];
        ADD_FAILURE() << "the canvas has no list";
        return d.lists.front();
    }
    // Extent (y up) of the vertices from `first` to `last` (exclusive; -1: to the end).
    static Extent ExtentOf(const UiDrawList& list, std::size_t first = 0, std::ptrdiff_t last = -1) {
        Extent e;
        const std::size_t end = last < 0 ? list.vertices.size() : static_cast<std::size_t>(last);
        for (std::size_t i = first; i < end; ++i) {
            const Vector2 p = list.vertices[i].position;
            const float y = 1080 - p.y;
            e.xMin = std::min(e.xMin, p.x);
            e.xMax = std::max(e.xMax, p.x);
            e.yMin = std::min(e.yMin, y);
            e.yMax = std::max(e.yMax, y);
            ++e.count;
        }
        return e;
    }
    // Area covered by the triangles of a list (pixels²).
    static float TriangleArea(const UiDrawList& list) {
        float area = 0;
        for (const UiDrawCommand& cmd : list.commands)
            for (std::uint32_t i = 0; i + 2 < cmd.indexCount; i += 3) {
                const auto v = [&](std::uint32_t k) {
                    return list.vertices[cmd.vertexOffset + list.indices[cmd.indexOffset + i + k]].position;
                };
                const Vector2 a = v(0), b = v(1), c = v(2);
                area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            }
        return area;
    }

    // Touches through the input service, one input phase each.
    void Touch(TouchPhase phase, Vector2 position, int id = 0) {
        input.QueueEvent(TouchEvent{id, phase, position});
        engine.Step();
    }
    void Tap(Vector2 position, int id = 0) {
        Touch(TouchPhase::Began, position, id);
        Touch(TouchPhase::Ended, position, id);
    }

    Engine engine;
    InputService& input = engine.AddService<InputService>(engine, InputServiceOptions{{1920, 1080}});
    UiService& ui = UiService::Of(engine);
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace nw::ui::test
