#include "game/core/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {

void GameManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate()) return;
    Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::Start() { SetSettings(); }

void GameManager::SetSettings() {
    if (LanguageManager* language = LanguageManager::Instance()) language->SetLanguages();

    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) {
        Log::Warning("GameManager: no save store manager; the stored settings are not applied");
        return;
    }
    const int quality = prefs->GetInt(IntPrefsEnum::Settings_Graphic_Quality_Index);
    if (PostProcessVolume* volume = volumeProfile.Get()) {
        if (Bloom* bloom = volume->TryGetBloom()) {
            if (quality == 0) bloom->active = false;
            if (quality == 1 || quality == 2) bloom->active = true;
        }
    }
    QualitySettings::SetQualityLevel(quality);

    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) {
        audio->SetAudioMixerSFXVolume();
        audio->SetAudioMixerBGMVolume();
        // Only the defaults ever write the voice volume, but it is stored: apply it too, so the
        // mixer never disagrees with the store.
        audio->SetAudioMixerVoiceVolume();
    }
    Log::Info("GameManager: settings applied (language " +
              std::string(EnumName(prefs->GetLanguageOnPrefs())) + ", graphics " + std::to_string(quality) +
              ")");
}

}  // namespace nw::game
