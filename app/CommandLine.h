#pragma once
// The command line of the nightward executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nw::app {

struct CommandLine {
    bool headless = false;
    bool checkContent = false;
    std::string writeSound;      // a sound to write as WAV (an AudioName, a door clip or a sound path)
    std::string writeSoundFile;  // where
    bool soundFigures = false;   // print the figures of every sound
    bool stats = false;
    bool help = false;
    std::string scene;           // empty: the game's first scene
    std::optional<long> frames;  // frames to run (at most limits::kMaxFrames)
    double dt = 1.0 / 60.0;      // headless: fixed frame step in seconds
    std::optional<std::uint64_t> seed;
    std::string contentDir;  // empty: the built-in content folder
    std::string dataDir;  // empty: $NIGHTWARD_DATA_DIR, $XDG_DATA_HOME/nightward or ~/.local/share/nightward
    std::string recordFile;     // write every frame's input (and its time step) to this file
    std::string replayFile;     // play a recorded run back, frame by frame
    std::string inputScript;    // input to play from the first frame, added to the live input
    bool stateHash = false;     // print the state hash at exit
    bool debugConsole = false;  // record the log on screen and in a file on the desktop
    std::optional<int> debugStep;
    bool log = false;  // print every line of the log (info and debug to stdout)  // save this story step
                       // before the first scene starts
    // The window:
    bool noVsync = false;
    bool fullscreen = false;
    std::string screenshotFile;       // PNG of the last frame
    std::optional<int> qualityLevel;  // 0 Low, 1 Med, 2 High; unset: the stored or default level
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace nw::app
