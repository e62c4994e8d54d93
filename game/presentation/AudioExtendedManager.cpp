#include "game/presentation/AudioExtendedManager.h"

#include <string>

#include "engine/core/Log.h"

namespace nw::game {

void AudioExtendedManager::Play(AudioName name, bool isFaded, float fadedTime) {
    std::string line = "AudioExtendedManager: play " + std::string(EnumName(name));
    if (isFaded) line += " (fading in over " + std::to_string(fadedTime) + " s)";
    Log::Info(line);
}

}  // namespace nw::game
