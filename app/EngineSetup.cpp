#include "app/EngineSetup.h"

#include <memory>

#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowApplicationServices.h"
#include "engine/render/RenderService.h"
#include "engine/timeline/TimelineService.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiService.h"
#include "game/debug/ConsoleGUI.h"
#include "game/debug/ConsoleOverlay.h"

namespace nw::app {

void ComposeEngine(Engine& engine, const CommandLine& options, platform::Window* window) {
    if (options.log) engine.log.echoInfoToStdout = true;
    // Headless runs ask nothing of the desktop: the null services record what the game requests.
    std::unique_ptr<ApplicationServices> platformServices;
    if (window) {
        platformServices = std::make_unique<platform::WindowApplicationServices>();
    } else {
        platformServices = std::make_unique<NullApplicationServices>();
    }
    auto& services = ApplicationServices::Install(engine, std::move(platformServices));
    if (!options.dataDir.empty()) services.SetDataFolderOverride(options.dataDir);
    services.SetScreenSleep(ScreenSleep::NeverSleep);
    engine.AddService<PreferencesStore>(PreferencesStore::FileIn(services.DataFolder()));

    auto& input = engine.AddService<InputService>(engine);
    // Throws with a clear message when the file cannot be written or read.
    if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
    if (!options.replayFile.empty()) input.StartReplay(options.replayFile);
    if (!options.inputScript.empty()) input.PlayScript(InputScript::Load(options.inputScript));

    engine.AddService<TweenService>(engine);
    engine.AddService<PhysicsWorld>(engine);
    engine.AddService<NavigationService>(engine);
    engine.AddService<AnimationService>(engine);
    engine.AddService<TimelineService>(engine);
    // Headless runs mix into memory, a block per frame, so sound is part of the repeatable state.
    AudioServiceOptions audio;
    if (window) audio.backend = AudioBackendKind::Sdl;
    engine.AddService<AudioService>(engine, audio);
    engine.AddService<RenderService>(engine);
    engine.AddService<ui::UiService>(engine);
    if (window) {
        // The OpenGL renderer and interface drawing on the window's context, and its events as input.
        window->AttachEngine(engine);
        if (options.qualityLevel) engine.GetService<RenderService>()->PinQualityLevel(*options.qualityLevel);
    }

    if (options.debugConsole) {
        // A console in the content then removes itself as the duplicate.
        GameObject& console = engine.CreateGameObject("ConsoleGUI");
        console.AddComponent<game::ConsoleGUI>(true);
        game::InstallConsoleOverlay(engine);  // its text area, drawn by the interface when shown
    }
}

}  // namespace nw::app
