/*
 * Opens an SDL window with an OpenGL 3.3 core context and connects it to the engine's rendering,
 * UI and input. Open fills an Impl step by step, so returning early at any failure releases
 * whatever was made up to then. Attaching hands the context's lifetime token to the renderers and
 * registers the input translator as an ordinary event handler. Each PollEvents call passes the
 * queued events to the handlers first and then reacts to closing, fullscreen and screenshot keys
 * itself.
 */
#include <SDL.h>
#include <dlfcn.h>

#include "engine/platform/window/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/sdl/SdlInputTranslator.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/render/RenderService.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/ui/UiService.h"
#include "engine/ui/gl/UiGLRenderer.h"

namespace nw::platform {

namespace {

// SDL's messages may span lines; ours are one line each.
std::string OneLine(std::string text) {
    // A trailing line break becomes a space first and is then trimmed with the full stop: "No
    // device.\n" ends as "No device".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

// The caller may pass null when it does not want the reason.
void Fail(std::string* error, std::string message) {
    if (error) *error = OneLine(std::move(message));
}

// Drivers that put nothing on a screen; a null name, as when no driver is running, counts as not
// headless.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

}  // namespace

// Owns the SDL resources and the state behind the window. Create it only once the video subsystem
// has started, because its destructor always gives back one start of that subsystem.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Only the lifetime matters, the number is never read: a weak reference to it expires once the
    // last owner lets go.
    std::shared_ptr<int> contextAlive = std::make_shared<int>(0);
    bool closeRequested = false;
    bool vsync = false;
    bool screenshotRequested = false;
    bool pointerLocked = false;
    struct Handler {
        int id;
        EventHandler fn;
    };
    std::vector<Handler> handlers;
    // Ids start at 1, so that 0 in inputHandler can mean that no handler is registered.
    int nextHandler = 1;
    std::unique_ptr<SdlInputTranslator> input;
    int inputHandler = 0;
    bool gamepads = false;  // the game controller subsystem was started for the input

    // The order is the reverse of dependence: translator before the controller subsystem, token
    // before the context, context before its window, and video last. The null checks let this run
    // on a half-built Impl after Open has failed.
    ~Impl() {
        input.reset();  // closes the gamepads while SDL still runs
        if (gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        contextAlive.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

// Returns null on failure, with a one-line reason in error. On success the new context is current
// on the calling thread.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    // The game asks for the screen to stay awake; SDL's own default agrees, this makes it explicit.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // With nothing to connect to, say so before SDL's drivers print their own complaints.
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    if (!(askedDriver && *askedDriver) && !(display && *display) && !(wayland && *wayland)) {
        Fail(error,
             "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); run under "
             "xvfb-run, or set SDL_VIDEODRIVER=offscreen to draw without a display");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("cannot open a window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A headless driver is accepted only when SDL_VIDEODRIVER names it exactly. With "offscreen"
    // asked for and running, strcmp gives 0 and opening goes on; with the variable unset, the same
    // driver is refused, since the player would see no window.
    if (IsHeadlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
        Fail(error,
             "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not usable); run under "
             "xvfb-run, or set SDL_VIDEODRIVER=offscreen to draw without a display");
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Software GL writes to a surface with alpha markedly faster.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has depth buffers of its own

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Sizes below 1 are raised to 1, so options of 0 by -5 ask for a 1 by 1 window.
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!impl->window) {
        // The message is copied here, before returning destroys impl and its further SDL calls can
        // replace SDL's error text.
        Fail(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Fail(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The version is ten times the major number plus the minor one: 32 is below 33 and is reported
    // as "3.2". The context has to be current before it is asked.
    if (const int version = gl::ContextVersion(); version < 33) {
        Fail(error, "cannot create an OpenGL 3.3 core context: the driver offers OpenGL " +
                        std::to_string(version / 10) + "." + std::to_string(version % 10));
        return nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software rasteriser is unloaded at exit before LeakSanitizer looks, which leaves its
    // allocations without a library to match the suppressions against; keep it loaded.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
    SDL_DisableScreenSaver();
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent. A
    // refusal is logged only when vsync was wanted.
    if (!window->SetVsync(options.vsync) && options.vsync)
        Log::Info("window: the driver does not offer vsync; frames are not synchronised");
    return window;
}

// Makes this window's context current before the backend is created, then gives the renderer its
// size in pixels, which on a high-density display can exceed the window size.
void Window::AttachRenderer(Engine& engine) {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    RenderService& render = RenderService::Of(engine);
    render.SetBackend(gl::CreateRenderBackend(impl_->contextAlive));
    render.SetScreenSize(drawableWidth(), drawableHeight());
}

// Can be called again: the old input handler is removed and the translator replaced, so events are
// not translated twice.
void Window::AttachEngine(Engine& engine) {
    AttachRenderer(engine);
    ui::UiService::Of(engine).SetRenderer(ui::gl::CreateUiRenderer(impl_->contextAlive));

    InputService* input = engine.GetService<InputService>();
    if (!input) input = &engine.AddService<InputService>(engine);
    // The application services push later changes; one made before this input existed comes now.
    if (const auto* app = engine.GetService<ApplicationServices>())
        input->SetPointerLocked(app->pointerLocked());
    if (impl_->inputHandler) RemoveEventHandler(impl_->inputHandler);
    int w = 0, h = 0;
    // Window units rather than pixels, because SDL reports mouse positions in window units.
    SDL_GetWindowSize(impl_->window, &w, &h);
    // A failed start leaves the flag false: input goes on without gamepads, and the next attach
    // tries again. Once started, the subsystem is not started again, which matches the single quit
    // in ~Impl.
    if (!impl_->gamepads) impl_->gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Destroyed before its successor is built; assignment alone would have both alive at once,
    // each with its gamepads.
    impl_->input.reset();
    impl_->input = std::make_unique<SdlInputTranslator>(SdlInputOptions{
        .windowSize = {static_cast<float>(w), static_cast<float>(h)}, .openGamepads = impl_->gamepads});
    // The handler keeps this window and the input service as plain pointers, so the service must
    // still exist whenever events are polled.
    impl_->inputHandler = AddEventHandler([this, input](const void* event) {
        impl_->input->Translate(*static_cast<const SDL_Event*>(event), *input);
    });
}

// Drains the queue completely, even after a close request. Nothing here clears that request, so
// once it is made every later call returns false too.
bool Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A handler may add or remove handlers.
        const auto handlers = impl_->handlers;
        // Working on the copy means a handler removed during an event may still receive that
        // event, and one added starts with the next.
        for (const auto& h : handlers) h.fn(&event);
        switch (event.type) {
            case SDL_QUIT:
                impl_->closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) impl_->closeRequested = true;
                break;
            case SDL_KEYDOWN: {
                // Holding the key down sends repeats, which would otherwise flip fullscreen back
                // and forth.
                if (event.key.repeat) break;
                const SDL_Keycode key = event.key.keysym.sym;
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
                    ToggleFullscreen();
                if (key == SDLK_F12) impl_->screenshotRequested = true;
                break;
            }
            default:
                break;
        }
    }
    return !impl_->closeRequested;
}

bool Window::closeRequested() const { return impl_->closeRequested; }

// With vsync on, this may wait for the display's next refresh.
void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

// In pixels and at least 1, so sizes and aspect ratios computed from it never meet a zero.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return std::max(1, w);
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return std::max(1, h);
}

bool Window::vsync() const { return impl_->vsync; }

// The stored flag changes only when the driver accepts, so vsync() reports the last accepted
// setting.
bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
    impl_->vsync = on;
    return true;
}

bool Window::fullscreen() const {
    // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so this test is true for either
    // kind of fullscreen.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
}

void Window::ToggleFullscreen() { SetFullscreen(!fullscreen()); }

void Window::SetPointerLocked(bool locked) {
    // Recorded only when SDL agrees; after a refusal pointerLocked() keeps its earlier answer.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0) impl_->pointerLocked = locked;
}

bool Window::pointerLocked() const { return impl_->pointerLocked; }

void Window::SetPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
}

// The returned id is what RemoveEventHandler needs; ids count up and are not reused after a
// removal. Handlers run in the order they were added.
int Window::AddEventHandler(EventHandler handler) {
    const int id = impl_->nextHandler++;
    impl_->handlers.push_back({id, std::move(handler)});
    return id;
}

// An unknown id changes nothing, and the remaining handlers keep their order.
void Window::RemoveEventHandler(int id) {
    auto& handlers = impl_->handlers;
    handlers.erase(
        std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.id == id; }),
        handlers.end());
}

// Reading clears the request, so several F12 presses between two calls yield one screenshot.
bool Window::TakeScreenshotRequest() { return std::exchange(impl_->screenshotRequested, false); }

void* Window::sdlWindow() const { return impl_->window; }

void* Window::glContext() const { return impl_->context; }

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null, when video is not running, becomes an empty string, as std::string cannot be built
    // from null.
    return driver ? driver : "";
}

std::string Window::glRenderer() const { return gl::RendererName(); }

}  // namespace nw::platform
