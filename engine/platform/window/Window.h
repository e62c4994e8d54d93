#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (through epoxy), vsync on by
// default, the screensaver held off while it is open. F11 or Alt+Enter toggles fullscreen, F12 asks
// for a screenshot (RunWindowed saves it), closing the window asks the run to end.
//
//   std::string error;
//   auto window = platform::Window::Open({}, &error);
//   if (!window) { std::fprintf(stderr, "nightward: %s\n", error.c_str()); return 1; }
//   window->AttachRenderer(engine);
//   platform::RunWindowed(engine, *window, {});
//
// Without a display Open fails with one line saying so (SDL would otherwise fall back to its
// offscreen driver without a word); asking for SDL_VIDEODRIVER=offscreen explicitly renders through
// EGL with no display at all, as the render tests do.
#include <functional>
#include <memory>
#include <string>

namespace nw {
class Engine;
}

namespace nw::platform {

struct WindowOptions {
    std::string title = "Nightward";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests draw without showing anything
};

class Window {
public:
    // None, with a one-line reason in `error`, when no window can be opened (no display, no
    // OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Gives the engine's renderer the OpenGL backend on this window's context and the window's size.
    // The window may close before or after the engine ends.
    void AttachRenderer(Engine& engine);
    // Everything a windowed run adds to an engine: the renderer (as AttachRenderer), the interface
    // drawn on this context, and the engine's input service fed with this window's keyboard, mouse,
    // gamepad and touch events. Poll no more events once the engine has ended.
    void AttachEngine(Engine& engine);

    // Handles the pending events: every event goes to the event handlers, then the window's own keys
    // and close requests are seen to. False once the window has been asked to close.
    bool PollEvents();
    bool closeRequested() const;
    // Shows the frame drawn since the last call.
    void Present();

    // Size of the drawing surface in pixels (larger than the window on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;

    bool vsync() const;
    // False when the driver refuses (the setting is then unchanged).
    bool SetVsync(bool on);
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen();
    // A locked pointer is hidden and reports only motion (looking around with the mouse).
    void SetPointerLocked(bool locked);
    bool pointerLocked() const;
    void SetPointerVisible(bool visible);
    void SetTitle(const std::string& title);
    // The window's size in screen units (not in fullscreen).
    void SetSize(int width, int height);

    // Raw SDL events (`const SDL_Event*`) for the input service and the interface.
    using EventHandler = std::function<void(const void* sdlEvent)>;
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    // True once after F12 was pressed.
    bool TakeScreenshotRequest();

    // For the interface's SDL and OpenGL backends: `SDL_Window*` and `SDL_GLContext`.
    void* sdlWindow() const;
    void* glContext() const;
    // "x11", "wayland", "offscreen"...; and the OpenGL renderer's name.
    std::string videoDriver() const;
    std::string glRenderer() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw::platform
