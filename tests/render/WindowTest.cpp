// The window and its loop: no display, frames and screenshots, closing, keys, the screensaver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowApplicationServices.h"
#include "engine/platform/window/WindowRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

namespace nw::test {
namespace {

// Sets an environment variable (or clears it) for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may stop being valid after setenv or unsetenv. A null value means clear the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than set to an empty string, which programs can tell apart.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Makes a folder with a unique name and deletes it with everything in it at the end of the scope,
// so tests neither share files nor leave them behind, even when an ASSERT returns early.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/nightward-window-test.XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(WindowTest, WithoutADisplayOpeningFailsWithOneLine) {
    // All three are cleared together, since any one of them could still lead SDL to a video
    // driver. Each gets its old value back when the test ends.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    const auto window = platform::Window::Open({}, &error);
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

// Gives each test a small hidden window of its own and an engine that draws one unlit box, so a
// frame has something to show without any light.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::WindowOptions options;
        options.width = 160;
        options.height = 90;
        options.vsync = false;
        options.hidden = true;
        window = platform::Window::Open(options, &error);
        // The skip returns from SetUp with engine still null. TearDown runs all the same, and
        // resetting null pointers does nothing.
        if (!window) GTEST_SKIP() << "no window can be opened here, window test skipped: " << error;
        engine = std::make_unique<Engine>();
        window->AttachRenderer(*engine);
        engine->CreateGameObject("Camera").AddComponent<Camera>().backgroundColor = Color::Black();
        GameObject& box = engine->CreateGameObject("Box");
        box.transform().SetPosition({0, 0, 3});
        MeshRenderer& r = box.AddComponent<MeshRenderer>();
        r.SetPrimitive(PrimitiveMesh::Box);
        r.SetShader("Unlit");
    }
    void TearDown() override {
        // The engine goes first because its renderer draws through the window's OpenGL context.
        engine.reset();
        window.reset();
    }
    static void Post(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // SDL copies the event into its queue, so the local variable may go out of scope. It stays
        // there until the window next polls.
        SDL_PushEvent(&event);
    }
    static void PostKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }

    std::string error;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Engine> engine;
};

TEST_F(WindowRunTest, RunsTheFramesAskedForAndWritesTheLastOneAsAPng) {
    TempFolder folder;
    platform::RunOptions options;
    options.frames = 5;
    options.screenshotPath = (folder.path() / "shot.png").string();
    const platform::RunResult result = platform::RunWindowed(*engine, *window, options);
    EXPECT_EQ(result.frames, 5);
    // SetUp runs no frame, so the engine's own count must match the run's exactly.
    EXPECT_EQ(engine->clock.frameCount, 5);
    EXPECT_GT(result.fps, 0);
    EXPECT_FALSE(result.closedByUser);
    ASSERT_TRUE(result.screenshotWritten) << result.screenshotError;
    EXPECT_GT(std::filesystem::file_size(options.screenshotPath), 100u);
    EXPECT_NE(platform::FormatRunResult(result).find(" fps"), std::string::npos);
    EXPECT_EQ(RenderService::Of(*engine).screenWidth(), window->drawableWidth());
    EXPECT_EQ(RenderService::Of(*engine).backend().name(), "opengl");
}

TEST_F(WindowRunTest, ClosingTheWindowEndsTheRunAndStillWritesTheScreenshot) {
    TempFolder folder;
    int seen = 0;
    window->AddEventHandler([&](const void* event) {
        if (static_cast<const SDL_Event*>(event)->type == SDL_QUIT) ++seen;
    });
    // Queued before the run starts and with no frame count set, so this event is what ends the
    // run, before its first frame.
    Post(SDL_QUIT);
    platform::RunOptions options;
    options.screenshotPath = (folder.path() / "closed.png").string();
    const platform::RunResult result = platform::RunWindowed(*engine, *window, options);
    EXPECT_TRUE(result.closedByUser);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(seen, 1) << "the raw event reached the handler first";
    EXPECT_EQ(result.frames, 0);
    EXPECT_FALSE(result.screenshotWritten) << "no frame was drawn";

    // No new quit event is posted here, so the false result comes from the window remembering that
    // it was closed.
    EXPECT_FALSE(window->PollEvents()) << "a closed window stays closed";
}

// Asks the window to close from inside a frame, as the window manager's close button does.
class CloseAfterFrames : public Component {
public:
    int frames = 3;
    void Update() override {
        // With 3, the third Update reaches 0 and posts the event. Later calls go below 0 and never
        // match again, so it is posted once.
        if (--frames == 0) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&event);
        }
    }
};

TEST_F(WindowRunTest, AWindowClosedAfterSomeFramesLeavesItsLastPicture) {
    TempFolder folder;
    engine->CreateGameObject("Closer").AddComponent<CloseAfterFrames>();
    platform::RunOptions options;
    options.screenshotPath = (folder.path() / "last.png").string();
    const platform::RunResult result = platform::RunWindowed(*engine, *window, options);
    EXPECT_TRUE(result.closedByUser);
    // The close request is posted during the third frame and read after it, so that frame still
    // counts and leaves a picture to save.
    EXPECT_EQ(result.frames, 3);
    EXPECT_TRUE(result.screenshotWritten) << result.screenshotError;
}

TEST_F(WindowRunTest, F12SavesAScreenshotIntoTheFolderAndHandlersCanBeRemoved) {
    TempFolder folder;
    int keys = 0;
    const int id = window->AddEventHandler([&](const void* event) {
        if (static_cast<const SDL_Event*>(event)->type == SDL_KEYDOWN) ++keys;
    });
    PostKey(SDLK_F12);
    platform::RunOptions options;
    options.frames = 2;
    // This subfolder does not exist yet, so the run has to create it; directory_iterator below
    // would throw on a missing folder.
    options.screenshotFolder = (folder.path() / "shots").string();
    platform::RunWindowed(*engine, *window, options);
    // The key that triggers the screenshot is still passed on to the handlers.
    EXPECT_EQ(keys, 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(options.screenshotFolder)) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".png");
        // Searching backwards from position 0 can match just at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(entry.path().filename().string().rfind("screenshot-", 0), 0u);
    }
    EXPECT_EQ(files, 1);
    window->RemoveEventHandler(id);
    PostKey(SDLK_a);
    window->PollEvents();
    EXPECT_EQ(keys, 1);
}

TEST_F(WindowRunTest, ScreensaverIsHeldOffAndTheTargetFrameRateIsKept) {
    // Opening the window in SetUp is enough to hold the screensaver off; no frame has run yet.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine->clock.targetFrameRate = 50;
    platform::RunOptions options;
    options.frames = 6;
    const platform::RunResult capped = platform::RunWindowed(*engine, *window, options);
    // At 50 frames a second each frame takes 20 ms, so six take about 120 ms. The limit of 56
    // allows for timing error in so short a run.
    EXPECT_LT(capped.fps, 56);
    options.capFrameRate = false;
    // The uncapped speed depends on the machine, so the check is just that frames ran.
    EXPECT_GT(platform::RunWindowed(*engine, *window, options).frames, 0);
}

TEST_F(WindowRunTest, ApplicationServicesReachTheWindow) {
    // Built without being given the window: the screensaver switch belongs to SDL as a whole, so
    // SDL's own query can confirm it.
    platform::WindowApplicationServices services;
    services.SetScreenSleep(ScreenSleep::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    services.SetScreenSleep(ScreenSleep::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    services.SetPointerVisible(false);
    EXPECT_FALSE(services.pointerVisible());
    services.SetPointerLocked(true);
    EXPECT_TRUE(services.pointerLocked());
}

TEST_F(WindowRunTest, TheWindowMayCloseBeforeTheEngine) {
    // One frame is drawn while the context exists, so the renderer has been in use before the
    // window goes.
    engine->RunFrame(1.0 / 60);
    window.reset();  // the context goes; the renderer must not touch it afterwards
    engine->RunFrame(1.0 / 60);
    engine.reset();
    // Nothing is compared; the test passes by getting here without a crash, through both a frame
    // and the engine's destruction with no window.
    SUCCEED();
}

}  // namespace
}  // namespace nw::test
