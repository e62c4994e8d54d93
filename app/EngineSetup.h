#pragma once
#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace nw::app {

enum class Platform { Headless, Windowed };

// Adds the services every run has (tweens, input, sound, application services, the save store) and,
// when asked, the debug console. Headless runs mix sound into memory and ask nothing of the desktop;
// windowed ones play through the sound device (or say in one line that there is none) and carry out
// pointer lock and screen sleep on the window. Call before the first scene loads: managers read the
// save store at creation.
void ComposeEngine(Engine& engine, const CommandLine& options, Platform platform = Platform::Headless);

}  // namespace nw::app
