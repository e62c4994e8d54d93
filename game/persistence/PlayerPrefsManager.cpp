/*
 * Keeps settings, abilities, endings and run progress in the engine's preferences store, each
 * entry under its enum member's name. Typed operations go through GetFloat, GetInt and their
 * setters; the range of a value is checked when it is read, not when it is written. Awake fills
 * the default tables first, because SetDefault searches them, and writes the defaults only while
 * the first-launch marker is absent. SetSavingProgress copies the run's counts from
 * PrescriptionManager into the store, and IsPresciptionLoaded hands them back to a continued run.
 */
#include "game/persistence/PlayerPrefsManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/Tween.h"
#include "game/menus/PrescriptionManager.h"
#include "game/shared/ItemEnums.h"

namespace nw::game {

using F = FloatPrefsEnum;
using I = IntPrefsEnum;

namespace {

// Used in two ways: Awake copies it into the table SetDefault searches, and GetFloat reads it
// directly to repair a bad value. The array size must follow the number of rows, since a larger
// one would add zeroed pairs at the end.
constexpr std::array<std::pair<F, float>, 4> kFloatDefaults{{
    {F::Settings_Audio_BGM_Volume, 1.f},
    {F::Settings_Audio_SFX_Volume, 1.f},
    {F::Settings_Audio_Voice_Volume, 1.f},
    {F::Settings_Control_Camera_Sensitivity, 0.8f},
}};
// The language index has no row because its default depends on the device; SetDefaultLanguage
// writes it instead.
constexpr std::array<std::pair<I, int>, 17> kIntDefaults{{
    {I::GameplayEnding_Conscious_Condition, 0},
    {I::GameplayEnding_Crazy_Condition, 0},
    {I::GameplayEnding_Dead_Condition, 0},
    {I::PlayerData_Ability_Flashlight_Pip, 0},
    {I::PlayerData_Ability_Health_Pip, 0},
    {I::PlayerData_Ability_MapItemLocation_Pip, 0},
    {I::PlayerData_Ability_Stamina_Pip, 0},
    {I::PlayerData_Gameplay_Continue_Condition, 0},
    {I::PlayerData_Gameplay_ContinueScene_Index, 0},
    {I::PlayerData_Neuropoint_Valueable_Coin, 0},
    {I::Settings_Graphic_Quality_Index, 1},
    {I::PlayerData_Gameplay_ContinueFlag_Index, 0},
    {I::PlayerData_Prescription_Common, 0},
    {I::PlayerData_Prescription_Primary, 0},
    {I::PlayerData_Prescription_Important, 0},
    {I::PlayerData_Gameplay_Loaded, 0},
    {I::PlayerData_OneTimeTutorial_Phone, 0},
}};

template <class T>
struct Range {
    // Both ends belong to the range, so {0, 1} holds 0 and 1 themselves.
    T lowest, highest;
    // False for NaN too.
    bool Holds(T value) const { return value >= lowest && value <= highest; }
};

// The values each entry soundly holds: what the settings screen, the upgrade page and the story
// write. Anything else comes from a damaged or edited store.
Range<float> SoundRange(F key) {
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a new entry. Until it gets a case of its own, such an entry has the range 0 to 1.
    switch (key) {
        case F::Settings_Audio_BGM_Volume:
        case F::Settings_Audio_SFX_Volume:
        case F::Settings_Audio_Voice_Volume:
        case F::Settings_Control_Camera_Sensitivity:  // the slider's fraction
            break;
    }
    return {0.f, 1.f};
}

Range<int> SoundRange(I key) {
    constexpr int kNoLimit = std::numeric_limits<std::int32_t>::max();
    switch (key) {
        case I::Settings_Graphic_Quality_Index:
            // Indices start at 0, so the highest is the member count minus one: three members
            // would give 0 to 2. Adding a member at the end of the enum widens the range by
            // itself.
            return {0, static_cast<int>(EnumCount<SettingGraphicType>()) - 1};
        case I::Settings_Language_Locate_Index:
            return {0, static_cast<int>(EnumCount<LanguageType>()) - 1};
        case I::PlayerData_Neuropoint_Valueable_Coin:
        case I::PlayerData_Prescription_Common:
        case I::PlayerData_Prescription_Primary:
        case I::PlayerData_Prescription_Important:
            // Only negative values are refused. The upper end is also where AddInt stops, so a
            // balance that has reached the limit still reads back unchanged.
            return {0, kNoLimit};
        case I::PlayerData_Ability_Stamina_Pip:
        case I::PlayerData_Ability_Health_Pip:
        case I::PlayerData_Ability_Flashlight_Pip:
        case I::PlayerData_Ability_MapItemLocation_Pip:
            return {0, limits::kMaxAbilityPip};
        case I::PlayerData_Gameplay_ContinueScene_Index:
            return {0, static_cast<int>(EnumCount<ContinueSceneEnum>()) - 1};
        case I::PlayerData_Gameplay_ContinueFlag_Index:
            return {0, static_cast<int>(EnumCount<MemoFlag>()) - 1};
        case I::PlayerData_Gameplay_Continue_Condition:
        case I::PlayerData_Gameplay_Loaded:
        case I::PlayerData_OneTimeTutorial_Phone:
        case I::GameplayEnding_Dead_Condition:
        case I::GameplayEnding_Crazy_Condition:
        case I::GameplayEnding_Conscious_Condition:
            // These entries are marks: 0 for not set, 1 for set.
            return {0, 1};
        case I::PlayerData_Neuropoint_Store_AlreadyPurchase:  // never stored, never read
            break;
    }
    // The full 32-bit range, so a value of such an entry is not replaced.
    return {std::numeric_limits<std::int32_t>::min(), kNoLimit};
}

std::string Shown(float value) {
    // The %g form has at most six significant digits and no trailing zeros, so 1.0 shows as 1 and
    // the text fits the buffer with room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
std::string Shown(int value) { return std::to_string(value); }

// The two Shown overloads let one template serve both kinds of entry. A volume stored as 1.5 is
// reported as holding 1.5, outside 0 to 1, with its default 1 replacing it.
template <class T>
void WarnReplaced(std::string_view key, T stored, Range<T> range, T fallback) {
    Log::Warning("PlayerPrefsManager: " + std::string(key) + " holds " + Shown(stored) + ", outside " +
                 Shown(range.lowest) + " to " + Shown(range.highest) + "; its default " + Shown(fallback) +
                 " replaces it");
}

}  // namespace

void PlayerPrefsManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    // A duplicate manager leaves before it touches the tables or the store.
    if (IsDuplicate()) return;
    // Comes before the marker check because SetDefault needs the tables on later launches too, for
    // instance when the prescription counts are reset.
    FillDefaultTables();
    // Only the presence of the key counts, not its value. Without this return each launch would
    // overwrite the player's settings and progress.
    if (Store().HasKey(kFirstLaunchMarkerKey)) return;
    DefaultSettings();
    FirstLaunchOnly();
    // Written last: a launch cut short before this point writes every default again next time.
    Store().SetInt(kFirstLaunchMarkerKey, 0);
}

void PlayerPrefsManager::FillDefaultTables() {
    // Assigning replaces the old rows, so a second call would not double them.
    floatPrefsDefaults.assign(kFloatDefaults.begin(), kFloatDefaults.end());
    intPrefsDefaults.assign(kIntDefaults.begin(), kIntDefaults.end());
}

PreferencesStore& PlayerPrefsManager::Store() const {
    // The store is looked up on each use, not held as a member. When none is found one is added to
    // the engine, so callers can use the reference without a check.
    Engine& e = engine();
    if (auto* store = e.GetService<PreferencesStore>()) return *store;
    Log::Warning("No preferences store was opened: settings and progress are kept in memory only");
    return e.AddService<PreferencesStore>();
}

// ---------------------------------------------------------------------------------------------
// Raw access

float PlayerPrefsManager::GetFloat(FloatPrefsEnum key) const {
    // Although const, this method can write to the store: a repaired entry reads as sound from
    // then on. A volume of 1.5 fails the range 0 to 1, the fallback starts at 0, the table raises
    // it to 1, and 1 is both stored and returned.
    const float value = Store().GetFloat(EnumName(key));
    const Range<float> range = SoundRange(key);
    if (range.Holds(value)) return value;
    float fallback = range.lowest;
    // Reads the constant table, not floatPrefsDefaults, so the repair works even before Awake has
    // filled the members.
    for (const auto& [entry, byDefault] : kFloatDefaults)
        if (entry == key) fallback = byDefault;
    WarnReplaced(EnumName(key), value, range, fallback);
    Store().SetFloat(EnumName(key), fallback);
    return fallback;
}

void PlayerPrefsManager::SetFloat(FloatPrefsEnum key, float value) { Store().SetFloat(EnumName(key), value); }

int PlayerPrefsManager::GetInt(IntPrefsEnum key) const {
    // Works as GetFloat does. A graphics index of -1 is out of range, so the fallback starts at 0,
    // the table changes it to 1, and the setting reads as Med.
    const int value = Store().GetInt(EnumName(key));
    const Range<int> range = SoundRange(key);
    if (range.Holds(value)) return value;
    // The language has no default in the table: it follows the device, as at the first launch.
    int fallback =
        key == I::Settings_Language_Locate_Index ? static_cast<int>(DeviceLanguage()) : range.lowest;
    // The language has no row, so the loop leaves the device's language in place.
    for (const auto& [entry, byDefault] : kIntDefaults)
        if (entry == key) fallback = byDefault;
    WarnReplaced(EnumName(key), value, range, fallback);
    Store().SetInt(EnumName(key), fallback);
    return fallback;
}

void PlayerPrefsManager::SetInt(IntPrefsEnum key, int value) { Store().SetInt(EnumName(key), value); }

void PlayerPrefsManager::AddInt(IntPrefsEnum key, int value) {
    // The sum is formed in 64 bits because signed 32-bit overflow is undefined. A balance of
    // 2147483647 plus 25 gives 2147483672 here and is clamped back to 2147483647. Reading through
    // GetInt also means that a damaged value is replaced by its default before anything is added.
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key)) + value;
    SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max())));
}

void PlayerPrefsManager::SetDefault(FloatPrefsEnum key) {
    // The first matching row ends the method. Before Awake has filled the table no row matches,
    // and the call ends in the error line below.
    for (const auto& [entry, value] : floatPrefsDefaults)
        if (entry == key) return SetFloat(key, value);
    Log::Error("PlayerPrefsManager: " + std::string(EnumName(key)) + " has no default; nothing written");
}

void PlayerPrefsManager::SetDefault(IntPrefsEnum key) {
    // The language index ends in the error line too; use SetDefaultLanguage for it.
    for (const auto& [entry, value] : intPrefsDefaults)
        if (entry == key) return SetInt(key, value);
    Log::Error("PlayerPrefsManager: " + std::string(EnumName(key)) + " has no default; nothing written");
}

// ---------------------------------------------------------------------------------------------
// Settings

SettingPrefsData PlayerPrefsManager::GetSettingPrefsData() const {
    SettingPrefsData data;
    // Each member comes through a checked read, so the settings screen receives defaults in place
    // of damaged values.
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
    // The enum's number is what gets stored, and the two getters below translate it back by fixed
    // numbers. Low must therefore stay 0 and High 2, and Indonesia must stay 0, or saved settings
    // change their meaning.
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
        // Takes 1, the table's default.
        default:
            return SettingGraphicType::Med;
    }
}

LanguageType PlayerPrefsManager::GetLanguageOnPrefs() const {
    return GetInt(I::Settings_Language_Locate_Index) == 0 ? LanguageType::Indonesia : LanguageType::English;
}

LanguageType PlayerPrefsManager::DeviceLanguage() {
    // Asks the application services when they exist, otherwise takes the language from the
    // environment's locale, where "id" is the standard code for Indonesian. Any other language
    // gives English. The save store is not touched, so GetInt can call this in the middle of a
    // repair.
    const ApplicationServices* app = ApplicationServices::Current();
    const bool indonesian =
        app ? app->IsSystemLanguageIndonesian()
            : ApplicationServices::LanguageCodeOf(ApplicationServices::LocaleFromEnvironment()) == "id";
    return indonesian ? LanguageType::Indonesia : LanguageType::English;
}

void PlayerPrefsManager::SetDefaultLanguage() {
    SetInt(I::Settings_Language_Locate_Index, static_cast<int>(DeviceLanguage()));
}

void PlayerPrefsManager::DefaultSettings() {
    SetDefault(F::Settings_Audio_BGM_Volume);
    SetDefault(F::Settings_Audio_SFX_Volume);
    SetDefault(F::Settings_Audio_Voice_Volume);
    SetDefault(F::Settings_Control_Camera_Sensitivity);
    SetDefault(I::Settings_Graphic_Quality_Index);
    // Needs its own call, as SetDefault would refuse the language.
    SetDefaultLanguage();
}

// ---------------------------------------------------------------------------------------------
// Meta-game

std::map<NeuropointUpgradeableType, int> PlayerPrefsManager::GetNeuropointPrefsData() const {
    // The result has all four abilities as keys, including those still at level 0.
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
        // Uses find because the map is const and operator[] would need to insert a missing key.
        auto it = neuropointData.find(type);
        return it == neuropointData.end() ? 0 : it->second;
    };
    // All four levels are written each time, so pass the complete set. A map with only Stamina at
    // 3 stores 3, 0, 0 and 0; to change one level, start from GetNeuropointPrefsData.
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
    // Resets the balance and the ability levels; settings, endings and the saved run keep their
    // values.
    SetDefault(I::PlayerData_Neuropoint_Valueable_Coin);
    DefaultPlayerDataAbility();
}

bool PlayerPrefsManager::IsOneTimeTutorialPhoneTrigger() const {
    // The result is the reverse of the mark: the default 0 gives true, a stored 1 gives false.
    return GetInt(I::PlayerData_OneTimeTutorial_Phone) == 0;
}

// ---------------------------------------------------------------------------------------------
// Run progress

void PlayerPrefsManager::SetSavingProgress(MemoFlag memoFlag) {
    // Call this while the run's record exists, that is before the conversion into neuropoints
    // clears it; otherwise the step is saved but the counts are not brought up to date.
    const PrescriptionManager* prescriptions = PrescriptionManager::Instance();
    if (prescriptions && prescriptions->HasPrescription()) {
        SetInt(I::PlayerData_Prescription_Common, prescriptions->GetTotal(ItemCategoryType::Common));
        SetInt(I::PlayerData_Prescription_Primary, prescriptions->GetTotal(ItemCategoryType::Primary));
        SetInt(I::PlayerData_Prescription_Important, prescriptions->GetTotal(ItemCategoryType::Important));
        // Marks the three counts as belonging to a saved run. This tells a run with nothing
        // collected, whose counts are all 0, from having no saved run at all.
        SetInt(I::PlayerData_Gameplay_Loaded, 1);
    } else {
        // Saving zeros would wipe the run's counts: keep the last saved ones and still save the step.
        Log::Warning(
            "SetSavingProgress: no prescription record of this run; the step is saved without counts");
    }
    // Only the latest step is stored, as its number in MemoFlag. GetSavingMemoFlags rebuilds the
    // earlier ones from it, so the enum's order has to match the order of the story.
    SetInt(I::PlayerData_Gameplay_ContinueFlag_Index, static_cast<int>(memoFlag));
    SetInt(I::PlayerData_Gameplay_ContinueScene_Index, static_cast<int>(GetContinueSceneEnum()));
    ShowSavingIndicator();
}

void PlayerPrefsManager::ShowSavingIndicator() {
    GameObject* indicator = savingObject.Get();
    // The indicator is optional: by this point the progress has been written, and only the display
    // is skipped.
    if (!indicator) return;
    indicator->SetActive(true);
    // A save during the previous one's display keeps the indicator up a full period after the last save.
    Tween::Cancel(savingIndicatorCall_);
    // The callback holds its own reference, not the manager, and looks the object up again when it
    // runs, since the indicator may be gone by then. With saves at 0 and 1.5 seconds, the first
    // call is cancelled and the indicator goes off at 3.5.
    Ref<GameObject> target = savingObject;
    savingIndicatorCall_ = Tween::DelayedCall(*indicator, kSavingIndicatorSeconds, [target] {
                               if (GameObject* o = target.Get()) o->SetActive(false);
                           }).Id();
}

std::vector<MemoFlag> PlayerPrefsManager::GetSavingMemoFlags() const {
    // Within the steps: GetInt replaces anything else.
    const int last = GetInt(I::PlayerData_Gameplay_ContinueFlag_Index);
    std::vector<MemoFlag> flags;
    // The last step is included, so a stored 2 gives the steps 0, 1 and 2. The list is not empty
    // even at the default 0, which gives the first step alone.
    for (int i = 0; i <= last; ++i) flags.push_back(static_cast<MemoFlag>(i));
    return flags;
}

GameplayContinueMode PlayerPrefsManager::GetGameplayContinueMode() const {
    // The range check leaves only 0 and 1 here, and the default 0 means a first start.
    return GetInt(I::PlayerData_Gameplay_Continue_Condition) == 1 ? GameplayContinueMode::Continue
                                                                  : GameplayContinueMode::First;
}

// The scene is fixed, so SetSavingProgress stores the same index at each step and the stored one
// is not consulted here.
ContinueSceneEnum PlayerPrefsManager::GetContinueSceneEnum() const { return ContinueSceneEnum::Floor1Scene; }

void PlayerPrefsManager::DefaultContinueGame() {
    // Afterwards the mode is First and the saved steps shrink to the first one. The prescription
    // counts are separate and need DefaultPrescriptionData.
    SetDefault(I::PlayerData_Gameplay_Continue_Condition);
    SetDefault(I::PlayerData_Gameplay_ContinueScene_Index);
    SetDefault(I::PlayerData_Gameplay_ContinueFlag_Index);
}

bool PlayerPrefsManager::IsPresciptionLoaded(PrescriptionDataPass& prescriptionDataPass) const {
    // Cleared before the check, so a caller that gets false holds zeros and not the values of an
    // earlier call.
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
    // Clearing the mark along with the counts makes IsPresciptionLoaded return false until the
    // next save with a record.
    SetDefault(I::PlayerData_Gameplay_Loaded);
}

void PlayerPrefsManager::DefaultEnding() {
    // Clears the marks of all three endings; the run's progress is left alone.
    SetDefault(I::GameplayEnding_Dead_Condition);
    SetDefault(I::GameplayEnding_Crazy_Condition);
    SetDefault(I::GameplayEnding_Conscious_Condition);
}

void PlayerPrefsManager::FirstLaunchOnly() {
    // Together with DefaultSettings these calls write each row of both default tables. Nothing
    // loops over the tables, so a new row also needs a SetDefault call in one of these methods, or
    // its default is not written at the first launch.
    DefaultEnding();
    SetDefault(I::PlayerData_Neuropoint_Valueable_Coin);
    DefaultPlayerDataAbility();
    DefaultContinueGame();
    DefaultPrescriptionData();
    SetDefault(I::PlayerData_OneTimeTutorial_Phone);
}

}  // namespace nw::game
