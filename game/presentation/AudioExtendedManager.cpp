#include "game/presentation/AudioExtendedManager.h"

#include <string>

#include "engine/core/Log.h"

namespace nw::game {

void AudioExtendedManager::Play(AudioName name, bool isFaded, float fadedTime) {
    std::string line = "Audio: play " + std::string(EnumName(name));
    if (isFaded) line += " fading in over " + std::to_string(fadedTime) + " s";
    Log::Info(line);
}

void AudioExtendedManager::StopAudioType(AudioType type) {
    Log::Info("Audio: stop every " + std::string(EnumName(type)) + " sound");
}

void AudioExtendedManager::SetAudioMixerBGMSmoothToUnfocus(bool isUnscaleTime) {
    Log::Info(std::string("Audio: music ducked") + (isUnscaleTime ? " on unscaled time" : ""));
}

void AudioExtendedManager::SetAudioMixerBGMSmoothToFocus(bool isUnscaleTime) {
    Log::Info(std::string("Audio: music back in focus") + (isUnscaleTime ? " on unscaled time" : ""));
}

}  // namespace nw::game
