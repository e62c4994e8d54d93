#include "app/EngineSetup.h"

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/input/InputService.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/window/WindowApplicationServices.h"
#include "engine/tween/TweenService.h"
#include "game/debug/ConsoleGUI.h"
#include "game/debug/ConsoleOverlay.h"

namespace nw::app {

void ComposeEngine(Engine& engine, const CommandLine& options, Platform platform) {
    const bool windowed = platform == Platform::Windowed;
    engine.AddService<TweenService>(engine);
    auto& input = engine.AddService<InputService>(engine);
    // Throws with a clear message when the file cannot be written or read.
    if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
    if (!options.replayFile.empty()) input.StartReplay(options.replayFile);
    if (!options.inputScript.empty()) input.PlayScript(InputScript::Load(options.inputScript));
    // Headless runs mix into memory, a block per frame, so sound is part of the repeatable state.
    AudioServiceOptions audio;
    if (windowed) audio.backend = AudioBackendKind::Sdl;
    engine.AddService<AudioService>(engine, audio);
    // Headless runs ask nothing of the desktop: the null services record what the game requests.
    std::unique_ptr<ApplicationServices> platformServices;
    if (windowed) {
        platformServices = std::make_unique<platform::WindowApplicationServices>();
    } else {
        platformServices = std::make_unique<NullApplicationServices>();
    }
    auto& services = ApplicationServices::Install(engine, std::move(platformServices));
    if (!options.dataDir.empty()) services.SetDataFolderOverride(options.dataDir);
    services.SetScreenSleep(ScreenSleep::NeverSleep);
    engine.AddService<PreferencesStore>(PreferencesStore::FileIn(services.DataFolder()));

    if (options.debugConsole) {
        // A console in the content then removes itself as the duplicate.
        GameObject& console = engine.CreateGameObject("ConsoleGUI");
        console.AddComponent<game::ConsoleGUI>(true);
        game::InstallConsoleOverlay(engine);  // its text area, drawn by the interface when shown
    }
}

}  // namespace nw::app
