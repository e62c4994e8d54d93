#include "game/presentation/AudioExtendedManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

void AudioExtendedManager::Play(AudioName name, bool isFaded, float fadedTime) {
    std::string line = "Audio: play " + std::string(EnumName(name));
    if (isFaded) line += " fading in over " + std::to_string(fadedTime) + " s";
    Log::Info(line);
}

void AudioExtendedManager::PlayOnShot(AudioName name, bool isFaded, float fadedTime) {
    if (isFaded) {
        Play(name, isFaded, fadedTime);
        return;
    }
    Log::Info("Audio: play once " + std::string(EnumName(name)));
}

AudioSource& AudioExtendedManager::AddAudio3D(GameObject& object, AudioClipRef clip) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = kAudio3DMaxDistance;
    source.outputGroup = AudioMixerGroup::SFX;
    source.clip = std::move(clip);
    return source;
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

namespace {

float StoredVolume(FloatPrefsEnum key) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs ? prefs->GetFloat(key) : 1.f;
}

}  // namespace

void AudioExtendedManager::SetAudioMixerBGMVolume() {
    SetAudioMixerBGMVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_BGM_Volume));
}
void AudioExtendedManager::SetAudioMixerSFXVolume() {
    SetAudioMixerSFXVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_SFX_Volume));
}
void AudioExtendedManager::SetAudioMixerVoiceVolume() {
    SetAudioMixerVoiceVolume(StoredVolume(FloatPrefsEnum::Settings_Audio_Voice_Volume));
}
void AudioExtendedManager::SetAudioMixerBGMVolume(float volume) {
    SetAudioMixerVolume(AudioType::BGM, volume);
}
void AudioExtendedManager::SetAudioMixerSFXVolume(float volume) {
    SetAudioMixerVolume(AudioType::SFX, volume);
}
void AudioExtendedManager::SetAudioMixerVoiceVolume(float volume) {
    SetAudioMixerVolume(AudioType::Voice, volume);
}

float AudioExtendedManager::VolumeToDecibels(float volume) {
    // Not a number reads as silence-most, like a value below the range.
    if (!(volume >= 0)) return -40.f;
    return std::min(volume, 1.f) * 40.f - 40.f;
}

void AudioExtendedManager::SetAudioMixerVolume(AudioType group, float volume) {
    Engine* engine = Engine::Current();
    AudioService* audio = engine ? engine->GetService<AudioService>() : nullptr;
    if (!audio) return;
    audio->mixer().SetFloat(EnumName(group), VolumeToDecibels(volume));
}

}  // namespace nw::game
