#pragma once
// The only component that touches the save store. Every entry is named by the member name of its
// FloatPrefsEnum or IntPrefsEnum value; the manager keeps each entry's default, writes the defaults
// on the very first launch, and offers typed operations for settings, abilities, prescriptions and
// story progress.
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/persistence/PrescriptionDataPass.h"
#include "game/persistence/SettingPrefsData.h"
#include "game/shared/PlayerEnums.h"
#include "game/shared/PrefsEnums.h"
#include "game/shared/SceneEnums.h"
#include "game/shared/StoryEnums.h"

namespace nw {
class PreferencesStore;
}

namespace nw::game {

class PlayerPrefsManager : public SingletonWithDontDestroyOnLoad<PlayerPrefsManager> {
public:
    // First of the managers: its creation step writes the first-launch defaults that the others read
    // at theirs (the language manager, then the game manager's settings).
    static constexpr int kExecutionOrder = -1000;
    // Present once the first-launch defaults have been written; its value is always 0.
    static constexpr std::string_view kFirstLaunchMarkerKey = "987bcab01b929eb2c07877b224215c92";
    // How long the saving indicator stays up after a save, in game time.
    static constexpr float kSavingIndicatorSeconds = 2.f;

    // Shown while progress is written.
    Ref<GameObject> savingObject;
    // Default of every entry that has one, in the order they are filled at creation.
    std::vector<std::pair<FloatPrefsEnum, float>> floatPrefsDefaults;
    std::vector<std::pair<IntPrefsEnum, int>> intPrefsDefaults;

    void Awake() override;

    // Raw access. A stored value outside the entry's sound range (volumes and the sensitivity 0 to 1,
    // the graphics and language indices, levels, counts and marks as the game writes them; never NaN
    // or an infinity) comes from a damaged or edited store: it reads as the entry's default, which
    // replaces it in the store, with one warning naming the key and the value.
    float GetFloat(FloatPrefsEnum key) const;
    void SetFloat(FloatPrefsEnum key, float value);
    int GetInt(IntPrefsEnum key) const;
    void SetInt(IntPrefsEnum key, int value);
    // Stores the stored value plus `value` (saturating at the 32-bit limits).
    void AddInt(IntPrefsEnum key, int value);
    // Stores the entry's default. An entry without one is refused with an error line.
    void SetDefault(FloatPrefsEnum key);
    void SetDefault(IntPrefsEnum key);

    // Settings.
    SettingPrefsData GetSettingPrefsData() const;
    // Writes everything but the voice volume, which only the defaults set.
    void SetSettingPrefsData(const SettingPrefsData& settingPrefsData);
    SettingGraphicType GetSettingGraphicTypeOnPrefs() const;
    LanguageType GetLanguageOnPrefs() const;
    void SetDefaultLanguage();
    void DefaultSettings();

    // Meta-game.
    std::map<NeuropointUpgradeableType, int> GetNeuropointPrefsData() const;
    void SetNeuropointPrefsData(const std::map<NeuropointUpgradeableType, int>& neuropointData);
    void DefaultPlayerDataAbility();
    void DefaultPlayerData();
    bool IsOneTimeTutorialPhoneTrigger() const;

    // Run progress.
    void SetSavingProgress(MemoFlag memoFlag);
    std::vector<MemoFlag> GetSavingMemoFlags() const;
    GameplayContinueMode GetGameplayContinueMode() const;
    ContinueSceneEnum GetContinueSceneEnum() const;
    void DefaultContinueGame();
    bool IsPresciptionLoaded(PrescriptionDataPass& prescriptionDataPass) const;
    void DefaultPrescriptionData();
    void DefaultEnding();
    void FirstLaunchOnly();

private:
    void FillDefaultTables();
    // The language of the device: what the first launch and a settings reset store.
    static LanguageType DeviceLanguage();
    // The engine's store; a memory-only one, with a warning, when none was opened.
    PreferencesStore& Store() const;
    void ShowSavingIndicator();

    int savingIndicatorCall_ = 0;  // the pending delayed call that hides the indicator
};

}  // namespace nw::game
