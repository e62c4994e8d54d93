// Input scripts and recordings, played through the game's action map.
//
// The input is the text. One that starts with the recordings' header is replayed from its file as
// `--replay` does, each frame run with its recorded step; any other is played as a script while the
// service records it. Either way the game's action map is enabled, so every event goes through its
// bindings, interactions and processors.
//
// Promises checked: a text the reader accepts reads back the same after writing it out; a recording
// the service wrote reads back; the actions and the on-screen joystick hold finite values.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "game/player/PlayerInputAction.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/AllTypes.h"

namespace nw::fuzz {
namespace {

// Frames run per input: enough for holds and taps to time out, few enough to keep inputs fast.
constexpr std::int64_t kMaxFrames = 240;
constexpr double kFrameDelta = 1.0 / 60.0;

// The shipped action map, read once.
const InputActionAssetData& ActionMap() {
    static const InputActionAssetData data = [] {
        test::RegisterAllTypes();
        Engine engine;
        engine.log.echoToStderr = false;
        content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
        return *library.Asset<InputActionAssetData>(game::PlayerInputAction::kAssetPath);
    }();
    return data;
}

bool SameScript(const InputScript& a, const InputScript& b) {
    if (a.frames().size() != b.frames().size()) return false;
    auto i = a.frames().begin();
    for (auto j = b.frames().begin(); j != b.frames().end(); ++i, ++j)
        if (i->first != j->first || i->second.delta != j->second.delta ||
            i->second.events != j->second.events)
            return false;
    return true;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

NW_FUZZ_TARGET(Input) {
    static const ScratchFolder scratch("input");
    const InputActionAssetData& actionMap = ActionMap();
    const std::string_view text = Text(data, size);

    InputScript script;
    try {
        script = InputScript::Parse(text, "fuzz.input");
    } catch (const std::runtime_error&) {
        return 0;  // refused with its line and reason
    }
    if (!SameScript(script, InputScript::Parse(script.ToText(), "rewritten.input")))
        throw Fault("a script reads back differently once written out");

    Engine engine;
    engine.log.echoToStderr = false;
    auto& input = engine.AddService<InputService>(engine);
    game::PlayerInputAction actions(actionMap);
    actions.Enable();

    const bool recording = text.starts_with(InputScript::kHeader);
    const auto recordFile = scratch.path() / "recorded.input";
    if (recording) {
        input.StartReplay(scratch.Write("replayed.input", text));
    } else {
        input.PlayScript(script);
        input.StartRecording(recordFile);
    }
    const std::int64_t frames = std::min(script.length(), kMaxFrames - 2) + 2;
    for (std::int64_t f = 0; f < frames; ++f) {
        engine.RunFrame(input.ReplayFrameDelta().value_or(kFrameDelta));
        for (const InputAction* action : actions)
            if (!Finite(action->ReadValue<Vector2>()))
                throw Fault("action " + action->name() + " is not finite");
        if (!Finite(input.joystick())) throw Fault("the on-screen joystick is not finite");
    }
    if (!recording) {
        input.StopRecording();
        (void)InputScript::Load(recordFile);  // throws if the service wrote what it cannot read
    }
    return 0;
}

}  // namespace nw::fuzz
