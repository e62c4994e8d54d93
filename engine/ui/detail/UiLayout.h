#pragma once
// The layout pass of the interface service: every canvas's tree flattened in drawing order, each
// element with its rect, its map to the screen, its opacity and touch flags and its clipping.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace nw::ui {

class UiService;

struct LayoutNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // none for an object without one (it fills its parent)
    const RectTransform::Parts* parts = nullptr;
    int parent = -1;
    int end = 0;         // one past the last node of its subtree
    int maskAbove = -1;  // the nearest node above with a mask
    Rect local;          // in its own space
    Affine2 toScreen;
    float alpha = 1;  // canvas groups multiplied down (touch flags are read live by the hit test)
    Vector4 clip{0};  // drawing clip of its own graphic: screen pixels, y down (xMin, yMin, xMax, yMax)
    Vector4 childClip{0};
};

struct CanvasSpan {
    Canvas* canvas = nullptr;
    int first = 0, end = 0;
};

class UiLayout {
public:
    // Lays out the canvases (already in drawing order) on a screen of `screen` pixels.
    void Run(const std::vector<Canvas*>& canvases, Vector2 screen, std::uint64_t frame, UiService& service);

    std::vector<LayoutNode> nodes;
    std::vector<CanvasSpan> spans;

    // The node of the topmost graphic that catches touches at a screen point, or -1.
    int Hit(Vector2 screenPoint) const;
    // The nearest node at or above `node` whose part fits (selectable taking presses, drag taker).
    int PressHandler(int node) const;
    int DragHandler(int node) const;
    bool Inside(int node, Vector2 screenPoint) const;
    // Whether the groups above a node (as they are now) let it catch touches.
    bool Blocks(int node) const;

private:
    void Visit(GameObject& go, int parentIndex, const Rect* driven);
    void PlaceChildren(int index, std::vector<Rect>& rects, std::vector<GameObject*>& children);
    Vector2 Preferred(GameObject& go, float width);
    Vector2 ChildSize(GameObject& go, int axis, bool control, float width);
    void ClampScrollContent(int index, Vector2& pivotPoint, const Vector2& size, const RectTransform& rt,
                            const Rect& view);

    Vector2 screen_{0, 0};
    std::uint64_t frame_ = 0;
    UiService* service_ = nullptr;
    // Scratch for layout groups, one level per depth of nesting.
    std::vector<std::vector<Rect>> rectScratch_;
    std::vector<std::vector<GameObject*>> childScratch_;
    std::vector<float> flexScratch_, slotScratch_;
    int depth_ = 0;
};

}  // namespace nw::ui
