#pragma once
// Where the game keeps its data and where the user's desktop is, resolved from the environment.
#include <string>
#include <string_view>

namespace nw {

// The user's home folder: $HOME, else the password database; empty when neither knows.
std::string HomeFolder();

// The folder of the save store: `overrideFolder` when not empty, else $NIGHTWARD_DATA_DIR, else
// $XDG_DATA_HOME/nightward (an absolute XDG_DATA_HOME only), else ~/.local/share/nightward.
// Nothing is created here.
std::string ResolveDataFolder(std::string_view overrideFolder = {});

// The desktop: $XDG_DESKTOP_DIR, else what `xdg-user-dir DESKTOP` prints when it is installed, else
// ~/Desktop.
std::string ResolveDesktopFolder();

}  // namespace nw
