#pragma once
#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace nw::app {

// Adds the services every run has (tweens, application services, the save store) and, when asked,
// the debug console. Call before the first scene loads: managers read the save store at creation.
void ComposeEngine(Engine& engine, const CommandLine& options);

}  // namespace nw::app
