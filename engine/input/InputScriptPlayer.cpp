#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/content/ContentLibrary.h"
#include "engine/content/detail/LibraryState.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"

namespace nw {

namespace {

// A script recorded with its scene begins with the scene's first frame, whose input phase has run by
// the time the scene starts: its frame k is played k - 1 frames from now, so it plays out as recorded.
InputScript FromTheSceneStart(const InputScript& recorded) {
    InputScript shifted;
    for (const auto& [frame, data] : recorded.frames())
        for (const InputEvent& event : data.events) shifted.Add(std::max<std::int64_t>(0, frame - 1), event);
    return shifted;
}

}  // namespace

void InputScriptPlayer::Start() {
    InputService* input = InputService::Current();
    if (!input) {
        Log::Warning(DebugName() + ": no input service to play " + script + " on");
        return;
    }
    if (!input->sceneScriptsAllowed || input->replaying() || input->scriptPlaying()) {
        Log::Info(DebugName() + ": the run brings its own input; " + script + " is not played");
        return;
    }
    const std::string relative = detail::NormalizeContentPath(script);
    if (relative.empty() || !content::HasLibrary()) {
        Log::Error(DebugName() + ": \"" + script + "\" is not a file of the content folder");
        return;
    }
    try {
        input->PlayScript(
            FromTheSceneStart(InputScript::Load(detail::CurrentLibraryState().root() / relative)));
        Log::Info(DebugName() + ": playing " + relative);
    } catch (const std::exception& e) {
        Log::Error(DebugName() + ": cannot play " + relative + " (" + e.what() + ")");
    }
}

}  // namespace nw
