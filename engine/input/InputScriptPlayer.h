#pragma once
// Plays an input script from the content folder once its scene starts, as if a player pressed the
// keys and moved the mouse: a lab's scripted player, an attract-mode demo. The script is a file in the
// form `nightward --record` writes, recorded from the scene's first frame, and plays out as recorded.
//
//   {"name": "ScriptedPlayer", "components": [
//       {"type": "InputScriptPlayer", "script": "scripts/enemy-lab-player.input"}]}
//
// A run that brings input of its own (a replay, `--input-script`, a test that drives the player, which
// sets InputService::sceneScriptsAllowed to false) plays that instead. A path that leaves the content
// folder, or a file that cannot be read, is logged as an error and plays nothing.
#include <string>

#include "engine/core/Component.h"

namespace nw {

class InputScriptPlayer : public Component {
public:
    // Relative to the content folder ("scripts/lab.input").
    std::string script;

    void Start() override;
};

}  // namespace nw
