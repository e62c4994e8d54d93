#pragma once
// The state behind UiService, shared by its sources (frame hooks, drawing). The backend's draw lists
// are only named here; UiDraw.cpp owns them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiService.h"
#include "engine/ui/detail/UiLayout.h"

namespace nw::ui {

class UiDrawBackend;  // UiDraw.cpp

struct UiService::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    UiService* self = nullptr;
    std::vector<Canvas*> canvases;  // in the order they were enabled
    std::vector<LookArea*> lookAreas;
    std::vector<Canvas*> ordered;  // this layout's roots, in drawing order
    UiLayout layout;
    bool stale = true;
    std::uint64_t layoutFrame = 0;
    bool hasScreenSize = false;
    Vector2 screenSize{1280, 720};

    // Touches being followed, by touch id.
    struct Pointer {
        Ref<Component> press;  // a Selectable
        Ref<Component> drag;   // a Slider or a ScrollRect
        Vector2 pressPosition{0};
        Vector2 lastPosition{0};
        bool dragging = false;
        bool eligibleForClick = true;
    };
    std::map<int, Pointer> pointers;
    bool inputInstalled = false;

    // The overlay of this frame.
    struct OverlayItem {
        Rect rect;
        std::string text;  // empty: a filled rect
        float size = 16;
        Color color;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
    };
    std::vector<OverlayItem> overlay;
    std::size_t overlayCount = 0;  // items in use (the strings keep their memory)
    std::vector<std::pair<int, std::function<void(UiService&)>>> overlayDrawers;  // id 0: removed
    std::vector<std::pair<int, std::function<void(UiService&)>>> addedDrawers;    // while drawing
    bool drawingOverlay = false;
    int nextDrawer = 1;
    bool fps = false;
    double fpsAverage = 0;
    Text overlayText;  // lays out overlay texts

    std::map<GeneratedTexture, std::shared_ptr<const Texture>> generated;
    std::unique_ptr<UiRenderer> renderer;
    std::unique_ptr<UiDrawBackend> draw;
    UiDrawData drawData;
    UiStats stats;

    void EnsureLayout(UiService& service);
};

// Builds the lists of the laid-out canvases and the overlay into `data` (UiDraw.cpp).
class UiDrawBackend {
public:
    UiDrawBackend();
    ~UiDrawBackend();
    void Build(UiService::Impl& impl, UiDrawData& data, UiStats& stats);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace nw::ui
