#pragma once
// The interface of one engine, composed by app/EngineSetup (a window gives it its renderer). Canvases
// join it while enabled; in an engine built bare the first of them adds it. Each frame:
//
//   input phase  the touches of the input service go to the controls under them: a press and release
//                over the same button clicks it, drags move sliders, scrolling lists and on-screen
//                joysticks; then the look areas take the frame's look drags;
//   render phase every canvas is laid out and its draw list built (after the scene, a higher service
//                order), then handed to the renderer if one is set. The overlay (immediate-mode
//                drawing asked for this frame, the FPS counter, the registered overlay drawers) is
//                the last list.
//
// Screen points are pixels with the origin at the bottom-left, as the input service gives them.
// Hit tests use the last layout, which is what the player sees; before any layout (or after objects
// were destroyed) they lay out first. The service installs the input service's pointer-over-element
// test and switches its touch tracking on.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/UiDrawData.h"
#include "engine/ui/UiTypes.h"

namespace nw {
class Engine;
class GameObject;
class InputService;
}  // namespace nw

namespace nw::ui {

class Canvas;
class Graphic;
class LookArea;
class UiFont;
class UiRenderer;

struct UiStats {
    int canvases = 0;
    int elements = 0;  // laid out
    int graphics = 0;  // drawn
    int vertices = 0;
    int indices = 0;
    int commands = 0;
};

class UiService final : public EngineService {
public:
    explicit UiService(Engine& engine);
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // The service app/EngineSetup composed. An engine built bare (unit tests) gets one on first use, with
    // no renderer: a convenience, since its place in the frame comes from ServiceOrder.h. Find gives
    // none when the engine has none.
    static UiService& Of(Engine& engine);
    static UiService* Find(const Engine& engine);

    int order() const override { return service_order::kUi; }
    void OnInput() override;
    void OnRender() override;
    void OnObjectDestroyed(GameObject& object) override;

    // The screen in pixels: as set here, else the renderer's, else the input service's, else 1280 x 720.
    void SetScreenSize(Vector2 pixels);
    Vector2 screenSize() const;

    // Lays out every canvas now (the render phase does it every frame).
    void Layout();
    // Lays out and builds the draw lists now, as the render phase does.
    void BuildDrawData();
    const UiDrawData& drawData() const;
    const UiStats& stats() const;

    // The topmost element under a screen point that receives touches (its graphic catches them, no
    // group above lets them through, no mask above clips the point away), or none.
    GameObject* RaycastTopmost(Vector2 screenPoint);
    Graphic* RaycastGraphic(Vector2 screenPoint);
    // What the input service asks for a touch (InputManager.VerifiedTouch).
    bool IsPointerOverElement(Vector2 screenPoint, int touchId = 0);

    // Immediate-mode drawing over every canvas, for this frame only; rects in screen pixels, y up.
    void DrawOverlayText(const Rect& rect, std::string_view text, float size, const Color& color,
                         TextAnchor alignment = TextAnchor::UpperLeft, bool wrap = true);
    void DrawOverlayRect(const Rect& rect, const Color& color);
    // Called every frame while building the overlay; the id removes it.
    int AddOverlayDrawer(std::function<void(UiService&)> drawer);
    void RemoveOverlayDrawer(int id);
    // Frames a second at the top-right corner, from the real time between frames.
    void SetFpsOverlay(bool on);
    bool fpsOverlay() const;

    // Screen pixels a touch moves before it drags (a scrolling list) rather than taps.
    float dragThreshold = 10;

    void SetRenderer(std::unique_ptr<UiRenderer> renderer);
    const UiFont& font() const;
    // A generated texture for images that name one (the renderer's shared one when there is a renderer).
    std::shared_ptr<const Texture> GeneratedSprite(GeneratedTexture kind);

    // Membership, kept by the canvases and the look areas.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(LookArea& area);
    void Remove(LookArea& area);
    // The last layout no longer holds (an interface part went away).
    void MarkStale();

    struct Impl;

private:
    // Presses, drags and releases to the controls under the touches.
    void DispatchTouches(InputService& input);

    std::unique_ptr<Impl> impl_;
};

}  // namespace nw::ui
