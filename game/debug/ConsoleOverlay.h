#pragma once
// Shows the debug console's text area on screen: an overlay drawer of the interface service that, each
// frame the console is shown, hands ConsoleGUI::Draw a text-area drawer (a dark box with the log's tail
// in white). The app installs it once after composing the engine.
namespace nw {
class Engine;
}

namespace nw::game {

// Returns the drawer's id (UiService::RemoveOverlayDrawer takes it off again).
int InstallConsoleOverlay(Engine& engine);

}  // namespace nw::game
