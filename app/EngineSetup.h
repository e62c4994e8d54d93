#pragma once
// The one place an engine is composed: every service, in any order (their places in the frame come
// from engine/core/ServiceOrder.h).
//
//   application services  null (headless) or the window's pointer lock and screen sleep
//   save store            prefs.sqlite3 in the data folder
//   input                 with --record / --replay
//   tweens, physics, navigation, animation, timelines
//   audio                 mixed into memory (headless) or played on the sound device
//   renderer, interface   null backends (headless) or OpenGL on the window's context
//   debug console         when asked for
#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace nw::platform {
class Window;
}

namespace nw::app {

// Composes `engine` for a headless run (`window` null: null backends, nothing asked of the desktop)
// or for a run in `window` (its renderer, interface drawing and input events attached). Call before
// the first scene loads: managers read the save store at creation. Throws with a clear message when a
// record or replay file cannot be opened.
void ComposeEngine(Engine& engine, const CommandLine& options, platform::Window* window = nullptr);

}  // namespace nw::app
