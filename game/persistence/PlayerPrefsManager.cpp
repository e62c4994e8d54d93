#include "game/persistence/PlayerPrefsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/Tween.h"
#include "game/menus/PrescriptionManager.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

using F = FloatPrefsEnum;
using I = IntPrefsEnum;

void PlayerPrefsManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate()) return;
    FillDefaultTables();
    if (Store().HasKey(kFirstLaunchMarkerKey)) return;
    DefaultSettings();
    FirstLaunchOnly();
    // Written last: a launch cut short before this point writes every default again next time.
    Store().SetInt(kFirstLaunchMarkerKey, 0);
}

void PlayerPrefsManager::FillDefaultTables() {
    floatPrefsDefaults = {
        {F::Settings_Audio_BGM_Volume, 1.f},
        {F::Settings_Audio_SFX_Volume, 1.f},
        {F::Settings_Audio_Voice_Volume, 1.f},
        {F::Settings_Control_Camera_Sensitivity, 0.8f},
    };
    intPrefsDefaults = {
        {I::GameplayEnding_Conscious_Condition, 0},      {I::GameplayEnding_Crazy_Condition, 0},
        {I::GameplayEnding_Dead_Condition, 0},           {I::PlayerData_Ability_Flashlight_Pip, 0},
        {I::PlayerData_Ability_Health_Pip, 0},           {I::PlayerData_Ability_MapItemLocation_Pip, 0},
        {I::PlayerData_Ability_Stamina_Pip, 0},          {I::PlayerData_Gameplay_Continue_Condition, 0},
        {I::PlayerData_Gameplay_ContinueScene_Index, 0}, {I::PlayerData_Neuropoint_Valueable_Coin, 0},
        {I::Settings_Graphic_Quality_Index, 1},          {I::PlayerData_Gameplay_ContinueFlag_Index, 0},
        {I::PlayerData_Prescription_Common, 0},          {I::PlayerData_Prescription_Primary, 0},
        {I::PlayerData_Prescription_Important, 0},       {I::PlayerData_Gameplay_Loaded, 0},
        {I::PlayerData_OneTimeTutorial_Phone, 0},
    };
}

PreferencesStore& PlayerPrefsManager::Store() const {
    Engine& e = engine();
    if (auto* store = e.GetService<PreferencesStore>()) return *store;
    Log::Warning("No preferences store was opened: settings and progress are kept in memory only");
    return e.AddService<PreferencesStore>();
}

// ---------------------------------------------------------------------------------------------
// Raw access

float PlayerPrefsManager::GetFloat(FloatPrefsEnum key) const { return Store().GetFloat(EnumName(key)); }
void PlayerPrefsManager::SetFloat(FloatPrefsEnum key, float value) { Store().SetFloat(EnumName(key), value); }
int PlayerPrefsManager::GetInt(IntPrefsEnum key) const { return Store().GetInt(EnumName(key)); }
void PlayerPrefsManager::SetInt(IntPrefsEnum key, int value) { Store().SetInt(EnumName(key), value); }

void PlayerPrefsManager::AddInt(IntPrefsEnum key, int value) {
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key)) + value;
    SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max())));
}

void PlayerPrefsManager::SetDefault(FloatPrefsEnum key) {
    for (const auto& [entry, value] : floatPrefsDefaults)
        if (entry == key) return SetFloat(key, value);
    Log::Error("PlayerPrefsManager: " + std::string(EnumName(key)) + " has no default; nothing written");
}

void PlayerPrefsManager::SetDefault(IntPrefsEnum key) {
    for (const auto& [entry, value] : intPrefsDefaults)
        if (entry == key) return SetInt(key, value);
    Log::Error("PlayerPrefsManager: " + std::string(EnumName(key)) + " has no default; nothing written");
}

// ---------------------------------------------------------------------------------------------
// Settings

SettingPrefsData PlayerPrefsManager::GetSettingPrefsData() const {
    SettingPrefsData data;
    data.audioBGMVolume = GetFloat(F::Settings_Audio_BGM_Volume);
    data.audioSFXVolume = GetFloat(F::Settings_Audio_SFX_Volume);
    data.audioVoiceVolume = GetFloat(F::Settings_Audio_Voice_Volume);
    data.settingGraphicType = GetSettingGraphicTypeOnPrefs();
    data.languageType = GetLanguageOnPrefs();
    data.cameraSensitivity = GetFloat(F::Settings_Control_Camera_Sensitivity);
    return data;
}

void PlayerPrefsManager::SetSettingPrefsData(const SettingPrefsData& settingPrefsData) {
    SetFloat(F::Settings_Audio_BGM_Volume, settingPrefsData.audioBGMVolume);
    SetFloat(F::Settings_Audio_SFX_Volume, settingPrefsData.audioSFXVolume);
    SetInt(I::Settings_Graphic_Quality_Index, static_cast<int>(settingPrefsData.settingGraphicType));
    SetInt(I::Settings_Language_Locate_Index, static_cast<int>(settingPrefsData.languageType));
    SetFloat(F::Settings_Control_Camera_Sensitivity, settingPrefsData.cameraSensitivity);
}

SettingGraphicType PlayerPrefsManager::GetSettingGraphicTypeOnPrefs() const {
    switch (GetInt(I::Settings_Graphic_Quality_Index)) {
        case 0:
            return SettingGraphicType::Low;
        case 2:
            return SettingGraphicType::High;
        default:
            return SettingGraphicType::Med;
    }
}

LanguageType PlayerPrefsManager::GetLanguageOnPrefs() const {
    return GetInt(I::Settings_Language_Locate_Index) == 0 ? LanguageType::Indonesia : LanguageType::English;
}

void PlayerPrefsManager::SetDefaultLanguage() {
    const ApplicationServices* app = ApplicationServices::Current();
    const bool indonesian =
        app ? app->IsSystemLanguageIndonesian()
            : ApplicationServices::LanguageCodeOf(ApplicationServices::LocaleFromEnvironment()) == "id";
    SetInt(I::Settings_Language_Locate_Index,
           static_cast<int>(indonesian ? LanguageType::Indonesia : LanguageType::English));
}

void PlayerPrefsManager::DefaultSettings() {
    SetDefault(F::Settings_Audio_BGM_Volume);
    SetDefault(F::Settings_Audio_SFX_Volume);
    SetDefault(F::Settings_Audio_Voice_Volume);
    SetDefault(F::Settings_Control_Camera_Sensitivity);
    SetDefault(I::Settings_Graphic_Quality_Index);
    SetDefaultLanguage();
}

// ---------------------------------------------------------------------------------------------
// Meta-game

std::map<NeuropointUpgradeableType, int> PlayerPrefsManager::GetNeuropointPrefsData() const {
    return {
        {NeuropointUpgradeableType::Stamina, GetInt(I::PlayerData_Ability_Stamina_Pip)},
        {NeuropointUpgradeableType::Health, GetInt(I::PlayerData_Ability_Health_Pip)},
        {NeuropointUpgradeableType::Flashlight, GetInt(I::PlayerData_Ability_Flashlight_Pip)},
        {NeuropointUpgradeableType::MapItemLocation, GetInt(I::PlayerData_Ability_MapItemLocation_Pip)},
    };
}

void PlayerPrefsManager::SetNeuropointPrefsData(
    const std::map<NeuropointUpgradeableType, int>& neuropointData) {
    // A level missing from the map is stored as 0, as a missing entry reads.
    auto level = [&](NeuropointUpgradeableType type) {
        auto it = neuropointData.find(type);
        return it == neuropointData.end() ? 0 : it->second;
    };
    SetInt(I::PlayerData_Ability_Stamina_Pip, level(NeuropointUpgradeableType::Stamina));
    SetInt(I::PlayerData_Ability_Health_Pip, level(NeuropointUpgradeableType::Health));
    SetInt(I::PlayerData_Ability_Flashlight_Pip, level(NeuropointUpgradeableType::Flashlight));
    SetInt(I::PlayerData_Ability_MapItemLocation_Pip, level(NeuropointUpgradeableType::MapItemLocation));
}

void PlayerPrefsManager::DefaultPlayerDataAbility() {
    SetDefault(I::PlayerData_Ability_Stamina_Pip);
    SetDefault(I::PlayerData_Ability_Health_Pip);
    SetDefault(I::PlayerData_Ability_Flashlight_Pip);
    SetDefault(I::PlayerData_Ability_MapItemLocation_Pip);
}

void PlayerPrefsManager::DefaultPlayerData() {
    SetDefault(I::PlayerData_Neuropoint_Valueable_Coin);
    DefaultPlayerDataAbility();
}

bool PlayerPrefsManager::IsOneTimeTutorialPhoneTrigger() const {
    return GetInt(I::PlayerData_OneTimeTutorial_Phone) == 0;
}

// ---------------------------------------------------------------------------------------------
// Run progress

void PlayerPrefsManager::SetSavingProgress(MemoFlag memoFlag) {
    const PrescriptionManager* prescriptions = PrescriptionManager::Instance();
    if (prescriptions && prescriptions->HasPrescription()) {
        SetInt(I::PlayerData_Prescription_Common, prescriptions->GetTotal(ItemCategoryType::Common));
        SetInt(I::PlayerData_Prescription_Primary, prescriptions->GetTotal(ItemCategoryType::Primary));
        SetInt(I::PlayerData_Prescription_Important, prescriptions->GetTotal(ItemCategoryType::Important));
        SetInt(I::PlayerData_Gameplay_Loaded, 1);
    } else {
        // Saving zeros would wipe the run's counts: keep the last saved ones and still save the step.
        Log::Warning(
            "SetSavingProgress: no prescription record of this run; the step is saved without counts");
    }
    SetInt(I::PlayerData_Gameplay_ContinueFlag_Index, static_cast<int>(memoFlag));
    SetInt(I::PlayerData_Gameplay_ContinueScene_Index, static_cast<int>(GetContinueSceneEnum()));
    ShowSavingIndicator();
}

void PlayerPrefsManager::ShowSavingIndicator() {
    GameObject* indicator = savingObject.Get();
    if (!indicator) return;
    indicator->SetActive(true);
    // A save during the previous one's display keeps the indicator up a full period after the last save.
    Tween::Cancel(savingIndicatorCall_);
    Ref<GameObject> target = savingObject;
    savingIndicatorCall_ = Tween::DelayedCall(*indicator, kSavingIndicatorSeconds, [target] {
                               if (GameObject* o = target.Get()) o->SetActive(false);
                           }).Id();
}

std::vector<MemoFlag> PlayerPrefsManager::GetSavingMemoFlags() const {
    const int stored = GetInt(I::PlayerData_Gameplay_ContinueFlag_Index);
    // A value past the last step (a foreign or edited store) stops at the last step.
    const int last = std::min(stored, static_cast<int>(EnumCount<MemoFlag>()) - 1);
    std::vector<MemoFlag> flags;
    for (int i = 0; i <= last; ++i) flags.push_back(static_cast<MemoFlag>(i));
    return flags;
}

GameplayContinueMode PlayerPrefsManager::GetGameplayContinueMode() const {
    return GetInt(I::PlayerData_Gameplay_Continue_Condition) == 1 ? GameplayContinueMode::Continue
                                                                  : GameplayContinueMode::First;
}

ContinueSceneEnum PlayerPrefsManager::GetContinueSceneEnum() const { return ContinueSceneEnum::Floor1Scene; }

void PlayerPrefsManager::DefaultContinueGame() {
    SetDefault(I::PlayerData_Gameplay_Continue_Condition);
    SetDefault(I::PlayerData_Gameplay_ContinueScene_Index);
    SetDefault(I::PlayerData_Gameplay_ContinueFlag_Index);
}

bool PlayerPrefsManager::IsPresciptionLoaded(PrescriptionDataPass& prescriptionDataPass) const {
    prescriptionDataPass = PrescriptionDataPass{};
    if (GetInt(I::PlayerData_Gameplay_Loaded) == 0) return false;
    prescriptionDataPass.common = GetInt(I::PlayerData_Prescription_Common);
    prescriptionDataPass.primary = GetInt(I::PlayerData_Prescription_Primary);
    prescriptionDataPass.important = GetInt(I::PlayerData_Prescription_Important);
    return true;
}

void PlayerPrefsManager::DefaultPrescriptionData() {
    SetDefault(I::PlayerData_Prescription_Common);
    SetDefault(I::PlayerData_Prescription_Primary);
    SetDefault(I::PlayerData_Prescription_Important);
    SetDefault(I::PlayerData_Gameplay_Loaded);
}

void PlayerPrefsManager::DefaultEnding() {
    SetDefault(I::GameplayEnding_Dead_Condition);
    SetDefault(I::GameplayEnding_Crazy_Condition);
    SetDefault(I::GameplayEnding_Conscious_Condition);
}

void PlayerPrefsManager::FirstLaunchOnly() {
    DefaultEnding();
    SetDefault(I::PlayerData_Neuropoint_Valueable_Coin);
    DefaultPlayerDataAbility();
    DefaultContinueGame();
    DefaultPrescriptionData();
    SetDefault(I::PlayerData_OneTimeTutorial_Phone);
}

}  // namespace nw::game
