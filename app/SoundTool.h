#pragma once
// The sound tool of the nightward executable: writes one of the game's sounds to a WAV file, or prints
// the figures of all of them, so recipes can be judged by ear and by number.
#include <filesystem>

#include "app/CommandLine.h"

namespace nw::app {

// --write-sound NAME FILE: 0 when written, 1 (reason printed) when the sound or file cannot be.
int WriteSound(const CommandLine& options, const std::filesystem::path& contentRoot);
// --sound-figures: a line per file of content/sounds, then which sound each AudioName plays.
int PrintSoundFigures(const std::filesystem::path& contentRoot);

}  // namespace nw::app
