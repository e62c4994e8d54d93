/*
 * Carries the stored preferences into the language, bloom, quality level and audio mixer.
 * SetSettings makes the full pass, while Update watches the active scene's handle and repeats only
 * the bloom step, as that depends on an object of the scene. Both record the handle in
 * appliedScene_, so a scene already handled is left alone.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/core/Engine.h"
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

void GameManager::Update() {
    const int scene = Engine::Current()->scenes().activeScene().handle;
    if (scene == appliedScene_) return;
    // Recorded before the store is looked up, so the work is tried once per scene change and not
    // on each frame.
    appliedScene_ = scene;
    if (const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance())
        ApplyBloom(prefs->GetInt(IntPrefsEnum::Settings_Graphic_Quality_Index));
}

void GameManager::ApplyBloom(int qualityIndex) {
    // A Ref to a destroyed volume reads as empty, so after a scene change this search finds the
    // new scene's volume.
    if (!volumeProfile) volumeProfile = FindObjectOfType<PostProcessVolume>();
    PostProcessVolume* volume = volumeProfile.Get();
    Bloom* bloom = volume ? volume->TryGetBloom() : nullptr;
    if (!bloom) return;
    // Level 0 turns bloom off, 1 and 2 turn it on, and another value leaves it as it was.
    if (qualityIndex == 0) bloom->active = false;
    if (qualityIndex == 1 || qualityIndex == 2) bloom->active = true;
}

void GameManager::SetSettings() {
    // Comes before the store check, so the language is set even when the stored settings cannot be
    // read.
    if (LanguageManager* language = LanguageManager::Instance()) language->SetLanguages();

    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) {
        Log::Warning("GameManager: no save store manager; the stored settings are not applied");
        return;
    }
    const int quality = prefs->GetInt(IntPrefsEnum::Settings_Graphic_Quality_Index);
    appliedScene_ = Engine::Current()->scenes().activeScene().handle;
    ApplyBloom(quality);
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
