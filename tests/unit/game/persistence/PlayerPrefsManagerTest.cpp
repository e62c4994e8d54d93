/*
 * Checks how the typed preference entries are given defaults, read, mended and saved on top of a
 * PreferencesStore. A test opens a store in a temporary folder and then creates the manager, which
 * writes the defaults and a marker unless the marker is already there. Tests then go through the
 * manager's typed calls, or write to the store directly to imitate damage, and some reopen the
 * file to see what reached the disk. The saving tests add a prescription record, whose counts are
 * stored with the step, and an indicator object that is shown for a while after a save. Warnings
 * and errors are collected from the log, because their number is part of what is checked.
 */
#include "game/persistence/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <limits>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/menus/PrescriptionManager.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw::game {
namespace {

using F = FloatPrefsEnum;
using I = IntPrefsEnum;

// Gives each test its own folder, engine, simulated device and log record. No store or manager
// exists until a test asks for one, so a test can first change the locale or put entries in the
// store.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    PlayerPrefsManagerTest() {
        engine.log.echoToStderr = false;
        // Subscribed before any store or manager is made, so what they log while starting is
        // collected too. The message is a view, so its text is copied into the vector.
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
        // The cast has no run-time check. It relies on Install handing back the very object it was
        // given here.
        app = &static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        // An English device is the starting point, so the language default is index 1 unless a
        // test changes the locale first.
        app->systemLocale = "en_US.UTF-8";
    }

    std::string file() const { return PreferencesStore::FileIn(folder.path()); }
    PreferencesStore& OpenStore() { return engine.AddService<PreferencesStore>(file()); }
    PlayerPrefsManager& CreateManager() {
        return engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
    }
    // An opened store that already went through its first launch.
    PlayerPrefsManager& LaunchedManager() {
        // The store must be open before the manager is created, because creation is what checks
        // the marker and writes the defaults. Without an open store the manager falls back to one
        // in memory.
        OpenStore();
        return CreateManager();
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above engine.
    test::TempFolder folder;  // outlives the engine and its store
    Engine engine;
    NullApplicationServices* app = nullptr;
    std::vector<std::string> warnings, errors;
};

// The entries a first launch writes: 4 floats and 18 ints, 22 in all. The purchase entry is left
// out because it has no default.
std::set<std::string> DefaultedKeys() {
    std::set<std::string> keys;
    for (F f : EnumValues<F>()) keys.emplace(EnumName(f));
    for (I i : EnumValues<I>())
        if (i != I::PlayerData_Neuropoint_Store_AlreadyPurchase) keys.emplace(EnumName(i));
    return keys;
}

// A device locale and the language index that a first launch must store for it.
struct LaunchCase {
    const char* locale;
    int languageIndex;
};

class FirstLaunchTest : public PlayerPrefsManagerTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(FirstLaunchTest, WritesAllTwentyTwoDefaultsThenTheMarker) {
    // The locale has to be set before the manager exists, since the language default is taken from
    // the device during creation.
    app->systemLocale = GetParam().locale;
    LaunchedManager();

    // What a user would find in the file: reopen it on its own.
    PreferencesStore onDisk(file());
    std::set<std::string> expected = DefaultedKeys();
    // Guards the expectation itself: a new enum entry changes this count, and then someone must
    // decide whether it gets a default.
    ASSERT_EQ(expected.size(), 22u);
    // The marker is the 23rd key and belongs to neither enum.
    expected.emplace(PlayerPrefsManager::kFirstLaunchMarkerKey);
    const auto keys = onDisk.Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);

    for (F f : {F::Settings_Audio_BGM_Volume, F::Settings_Audio_SFX_Volume, F::Settings_Audio_Voice_Volume})
        EXPECT_EQ(onDisk.GetFloat(EnumName(f)), 1.f) << EnumName(f);
    EXPECT_EQ(onDisk.GetFloat(EnumName(F::Settings_Control_Camera_Sensitivity)), 0.8f);
    // The kind of a value has to survive the file too, not just its number.
    EXPECT_TRUE(onDisk.IsFloat(EnumName(F::Settings_Control_Camera_Sensitivity)));
    EXPECT_EQ(onDisk.GetInt(EnumName(I::Settings_Graphic_Quality_Index)), 1);
    EXPECT_EQ(onDisk.GetInt(EnumName(I::Settings_Language_Locate_Index)), GetParam().languageIndex);
    for (I i : EnumValues<I>()) {
        // These two have defaults other than 0 and were checked above. The purchase entry does
        // pass through the loop: it is not in the file, and a missing key reads as 0.
        if (i == I::Settings_Graphic_Quality_Index || i == I::Settings_Language_Locate_Index) continue;
        EXPECT_EQ(onDisk.GetInt(EnumName(i)), 0) << EnumName(i);
        EXPECT_FALSE(onDisk.IsFloat(EnumName(i))) << EnumName(i);
    }
    // The marker's value is 0, the same as a missing key reads, so it is the presence of the key
    // that counts.
    EXPECT_EQ(onDisk.GetInt(PlayerPrefsManager::kFirstLaunchMarkerKey), 0);
    EXPECT_TRUE(warnings.empty());
}

// Index 0 is chosen for Indonesian, with or without a region and encoding. Any other locale here,
// the related ms_MY and the empty string included, gives index 1, English.
INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchTest,
                         ::testing::Values(LaunchCase{"id_ID.UTF-8", 0}, LaunchCase{"id", 0},
                                           LaunchCase{"en_US.UTF-8", 1}, LaunchCase{"ms_MY", 1},
                                           LaunchCase{"C", 1}, LaunchCase{"", 1}));

TEST_F(PlayerPrefsManagerTest, WithTheMarkerPresentCreationWritesNothing) {
    auto& store = OpenStore();
    // The marker alone makes the launch count as done, so the 21 other missing defaults must not
    // be added beside the quality entry.
    store.SetInt(PlayerPrefsManager::kFirstLaunchMarkerKey, 0);
    store.SetInt(EnumName(I::Settings_Graphic_Quality_Index), 2);
    CreateManager();
    EXPECT_EQ(store.size(), 2u) << "missing entries stay missing";
    EXPECT_EQ(store.GetInt(EnumName(I::Settings_Graphic_Quality_Index)), 2);

    // A later manager (after the first was destroyed) only fills its tables.
    PlayerPrefsManager::Instance()->SetInt(I::PlayerData_Neuropoint_Valueable_Coin, 40);
    // The frame step completes the destruction, so the first manager is gone before the second one
    // is created and takes over Instance().
    engine.Destroy(&PlayerPrefsManager::Instance()->gameObject());
    engine.Step();
    auto& again = CreateManager();
    EXPECT_EQ(PlayerPrefsManager::Instance(), &again);
    // The tables hold 17 + 4 = 21 defaults, one fewer than the 22 entries written at first launch.
    // The language is the odd one out, as its default comes from the device.
    EXPECT_EQ(again.intPrefsDefaults.size(), 17u);
    EXPECT_EQ(again.floatPrefsDefaults.size(), 4u);
    // The marker, the quality index and the coins written above; the second manager added nothing.
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(again.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), 40);
}

// The marker is written last, so a store that has entries but no marker shows a launch that did
// not finish. Creation then writes the defaults over whatever is there: the 99 coins become 0, and
// 22 defaults plus the marker make 23 keys.
TEST_F(PlayerPrefsManagerTest, AFirstLaunchCutShortBeforeTheMarkerIsDoneAgain) {
    auto& store = OpenStore();
    store.SetInt(EnumName(I::PlayerData_Neuropoint_Valueable_Coin), 99);  // a half-written launch
    CreateManager();
    EXPECT_EQ(store.size(), 23u);
    EXPECT_EQ(store.GetInt(EnumName(I::PlayerData_Neuropoint_Valueable_Coin)), 0);
}

TEST_F(PlayerPrefsManagerTest, SettingsSaveKeepsTheStoredVoiceVolume) {
    auto& prefs = LaunchedManager();
    prefs.SetFloat(F::Settings_Audio_Voice_Volume, 0.3f);
    SettingPrefsData data;
    data.audioBGMVolume = 0.25f;
    data.audioSFXVolume = 0.5f;
    data.audioVoiceVolume = 0.9f;
    data.cameraSensitivity = 0.75f;
    data.settingGraphicType = SettingGraphicType::High;
    data.languageType = LanguageType::Indonesia;
    prefs.SetSettingPrefsData(data);

    SettingPrefsData expected = data;
    expected.audioVoiceVolume = 0.3f;
    EXPECT_EQ(prefs.GetSettingPrefsData(), expected);
    // The enum values are stored as indices: High as 2 and Indonesia as 0.
    EXPECT_EQ(prefs.GetInt(I::Settings_Graphic_Quality_Index), 2);
    EXPECT_EQ(prefs.GetInt(I::Settings_Language_Locate_Index), 0);
}

TEST_F(PlayerPrefsManagerTest, StoredIndicesMapToGraphicsAndLanguage) {
    auto& prefs = LaunchedManager();
    // Indices 0 to 2 map in order. Anything outside reads as Med, the default, and not as the
    // nearest end: 3 does not become High.
    const std::vector<std::pair<int, SettingGraphicType>> graphics = {{-1, SettingGraphicType::Med},
                                                                      {0, SettingGraphicType::Low},
                                                                      {1, SettingGraphicType::Med},
                                                                      {2, SettingGraphicType::High},
                                                                      {3, SettingGraphicType::Med}};
    for (const auto& [stored, type] : graphics) {
        prefs.SetInt(I::Settings_Graphic_Quality_Index, stored);
        EXPECT_EQ(prefs.GetSettingGraphicTypeOnPrefs(), type) << stored;
        EXPECT_EQ(prefs.GetSettingPrefsData().settingGraphicType, type) << stored;
    }
    // English is the fallback here because the simulated device is English; on an Indonesian
    // device a bad index gives Indonesian.
    const std::vector<std::pair<int, LanguageType>> languages = {{0, LanguageType::Indonesia},
                                                                 {1, LanguageType::English},
                                                                 {2, LanguageType::English},
                                                                 {-1, LanguageType::English}};
    for (const auto& [stored, type] : languages) {
        prefs.SetInt(I::Settings_Language_Locate_Index, stored);
        EXPECT_EQ(prefs.GetLanguageOnPrefs(), type) << stored;
    }
}

TEST_F(PlayerPrefsManagerTest, DefaultSettingsResetsTheSettingsAndFollowsTheDevice) {
    auto& prefs = LaunchedManager();
    prefs.SetSettingPrefsData({0.1f, 0.2f, 0.3f, 0.4f, SettingGraphicType::Low, LanguageType::English});
    // The voice volume needs its own call, since the settings save above leaves it alone. Without
    // this line its reset would go untested.
    prefs.SetFloat(F::Settings_Audio_Voice_Volume, 0.3f);
    prefs.SetInt(I::PlayerData_Neuropoint_Valueable_Coin, 7);
    // The locale changes after the manager was created, so DefaultSettings has to ask the device
    // again instead of reusing what it found at launch.
    app->systemLocale = "id_ID.UTF-8";
    prefs.DefaultSettings();
    EXPECT_EQ(prefs.GetSettingPrefsData(),
              (SettingPrefsData{1, 1, 1, 0.8f, SettingGraphicType::Med, LanguageType::Indonesia}));
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), 7) << "settings only";
}

// Adds what a save during a run works with: a prescription record to take the counts from and an
// indicator to show. Both are wired up before any test saves.
class SavingProgressTest : public PlayerPrefsManagerTest {
protected:
    SavingProgressTest() {
        prescriptions = &engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
        prefs = &LaunchedManager();
        indicator = &engine.CreateGameObject("Saving");
        // Hidden at first, so that seeing it active later proves that a save switched it on.
        indicator->SetActive(false);
        prefs->savingObject = indicator;
        // Starts the run's record; the counts added by the tests go into it.
        prescriptions->CreatePrescription();
    }
    // Turns seconds into frames at 60 per second. Adding 0.5 rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    PrescriptionManager* prescriptions = nullptr;
    PlayerPrefsManager* prefs = nullptr;
    GameObject* indicator = nullptr;
};

TEST_F(SavingProgressTest, SavingStepTenStoresTheStepAndTheRunsCountsAndReadsBackElevenSteps) {
    // Adds three Common items, one Important and one None. The None item belongs to no stored
    // count, so the save must give 3, 0 and 1.
    for (int i = 0; i < 3; ++i) prescriptions->AddItemObtained(ItemCategoryType::Common);
    prescriptions->AddItemObtained(ItemCategoryType::Important);
    prescriptions->AddItemObtained(ItemCategoryType::None);
    // Set to a value other than its default, so a save that touched this entry would show.
    prefs->SetInt(I::PlayerData_Gameplay_Continue_Condition, 1);

    prefs->SetSavingProgress(MemoFlag::RepairGenerator);
    // The step is stored as its enum number, and RepairGenerator is number 10.
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Gameplay_ContinueFlag_Index), 10);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Gameplay_ContinueScene_Index), 0);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Gameplay_Loaded), 1);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Prescription_Common), 3);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Prescription_Primary), 0);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Prescription_Important), 1);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Gameplay_Continue_Condition), 1) << "only the menu changes it";

    // Reading back gives each step from 0 up to and including the stored one, in order, so index
    // 10 yields 11 steps.
    const auto flags = prefs->GetSavingMemoFlags();
    ASSERT_EQ(flags.size(), 11u);
    for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], static_cast<MemoFlag>(i));
    EXPECT_EQ(flags.front(), MemoFlag::WakeUpAndOpenUGDDoor);
    EXPECT_EQ(flags.back(), MemoFlag::RepairGenerator);
    EXPECT_EQ(prefs->GetContinueSceneEnum(), ContinueSceneEnum::Floor1Scene);

    // The store file holds it all at once, before any frame or shutdown.
    PreferencesStore onDisk(file());
    // No frame has run since the save, so SetSavingProgress itself must have brought the entries
    // to the file.
    EXPECT_EQ(onDisk.GetInt(EnumName(I::PlayerData_Gameplay_ContinueFlag_Index)), 10);
    EXPECT_EQ(onDisk.GetInt(EnumName(I::PlayerData_Prescription_Common)), 3);
}

TEST_F(SavingProgressTest, TheIndicatorShowsForTwoSecondsAfterTheLastSave) {
    prefs->SetSavingProgress(MemoFlag::GotoPharmacy);
    EXPECT_TRUE(indicator->activeSelf());
    RunSeconds(1.9);
    EXPECT_TRUE(indicator->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(indicator->activeSelf());

    prefs->SetSavingProgress(MemoFlag::GotoControlRoom);
    RunSeconds(1.5);
    // This save comes 1.5 s after the previous one and must restart the two seconds. One second
    // later the first save is 2.5 s old, so a timer left over from it would already have hidden
    // the indicator.
    prefs->SetSavingProgress(MemoFlag::FindClueInOfficeRoom);
    RunSeconds(1.0);
    EXPECT_TRUE(indicator->activeSelf()) << "the earlier save's timer does not cut the later one short";
    // Now 2.1 s after the last save.
    RunSeconds(1.1);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(SavingProgressTest, TheIndicatorFollowsGameTime) {
    prefs->SetSavingProgress(MemoFlag::GotoPharmacy);
    // With a time scale of 0 the frames go on but game time stands still, so 180 frames use up
    // none of the two seconds.
    Time::SetTimeScale(0);
    RunSeconds(3);
    EXPECT_TRUE(indicator->activeSelf());
    // The time scale is set through a static call, so it is put back to 1 here, which also lets
    // the wait run out.
    Time::SetTimeScale(1);
    RunSeconds(2.1);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(SavingProgressTest, ContinuingResumesTheSavedCountsOfANewGame) {
    // New game: the menu resets the continue entries and marks a run; the first step is saved.
    prefs->DefaultContinueGame();
    prefs->SetInt(I::PlayerData_Gameplay_Continue_Condition, 1);
    prescriptions->AddItemObtained(ItemCategoryType::Primary);
    prescriptions->AddItemObtained(ItemCategoryType::Primary);
    prefs->SetSavingProgress(MemoFlag::WakeUpAndOpenUGDDoor);

    // Filled with nines so that a count left untouched by the call cannot pass for a loaded one.
    // The fields are common, primary and important, so two Primary items give {0, 2, 0}.
    PrescriptionDataPass saved{9, 9, 9};
    EXPECT_TRUE(prefs->IsPresciptionLoaded(saved));
    EXPECT_EQ(saved, (PrescriptionDataPass{0, 2, 0}));
    EXPECT_EQ(prefs->GetGameplayContinueMode(), GameplayContinueMode::Continue);
    // The first step is number 0, and saving it still gives one step, not an empty list.
    EXPECT_EQ(prefs->GetSavingMemoFlags(), std::vector<MemoFlag>{MemoFlag::WakeUpAndOpenUGDDoor});
}

// With the prescription manager gone there are no counts to take. The save must then leave the
// stored 4 as it is, not write zeros over it, and log one warning.
TEST_F(SavingProgressTest, WithoutARunsRecordTheStepIsSavedAndTheCountsKept) {
    prefs->SetInt(I::PlayerData_Prescription_Common, 4);
    prefs->SetInt(I::PlayerData_Gameplay_Loaded, 1);
    engine.Destroy(&prescriptions->gameObject());
    engine.Step();
    prefs->SetSavingProgress(MemoFlag::GotoElevator);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Gameplay_ContinueFlag_Index), 8);
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Prescription_Common), 4);
    EXPECT_EQ(warnings.size(), 1u);
}

// A stored index n gives n + 1 steps. 23 is the last valid step, so the largest result is 24.
TEST_F(PlayerPrefsManagerTest, SavedStepIndicesGiveTheStepsUpToThem) {
    auto& prefs = LaunchedManager();
    // Indices past the steps are a damaged store's (see OutOfRangeValuesReadAsTheirDefaults).
    const std::vector<std::pair<int, std::size_t>> cases = {{0, 1}, {10, 11}, {23, 24}};
    for (const auto& [stored, count] : cases) {
        prefs.SetInt(I::PlayerData_Gameplay_ContinueFlag_Index, stored);
        EXPECT_EQ(prefs.GetSavingMemoFlags().size(), count) << stored;
    }
    EXPECT_TRUE(warnings.empty());
}

// A store edited or damaged behind the game's back: what it holds is read as the entry's default,
// with one warning naming the key and the value, and the default replaces it in the store.
TEST_F(PlayerPrefsManagerTest, OutOfRangeValuesReadAsTheirDefaults) {
    auto& prefs = LaunchedManager();
    // Values are written straight to the store, behind the manager, to imitate an edited file.
    PreferencesStore& store = *PreferencesStore::Current();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The shown field is the value as the warning prints it, with six significant digits for
    // FLT_MAX.
    struct FloatCase {
        F key;
        float stored;
        const char* shown;
        float expected;
    };
    for (const FloatCase& c :
         {FloatCase{F::Settings_Audio_BGM_Volume, -5.f, "-5", 1.f},
          FloatCase{F::Settings_Audio_SFX_Volume, 1.5f, "1.5", 1.f},
          FloatCase{F::Settings_Audio_Voice_Volume, kInf, "inf", 1.f},
          FloatCase{F::Settings_Audio_Voice_Volume, -kInf, "-inf", 1.f},
          FloatCase{F::Settings_Control_Camera_Sensitivity, FLT_MAX, "3.40282e+38", 0.8f},
          FloatCase{F::Settings_Control_Camera_Sensitivity, -0.01f, "-0.01", 0.8f}}) {
        // Cleared for each case, so the count below belongs to this entry alone.
        warnings.clear();
        store.SetFloat(EnumName(c.key), c.stored);
        EXPECT_EQ(prefs.GetFloat(c.key), c.expected) << EnumName(c.key) << " " << c.shown;
        // The first read has already put the default into the store, so this one finds a valid
        // value and has nothing to warn about.
        EXPECT_EQ(prefs.GetFloat(c.key), c.expected) << "and again, without a second warning";
        ASSERT_EQ(warnings.size(), 1u) << EnumName(c.key) << " " << c.shown;
        EXPECT_NE(warnings[0].find(std::string(EnumName(c.key)) + " holds " + c.shown), std::string::npos)
            << warnings[0];
        EXPECT_EQ(store.GetFloat(EnumName(c.key)), c.expected) << "the store is mended";
    }
    struct IntCase {
        I key;
        int stored;
        int expected;
    };
    // Several cases sit just past an end of their range, where a wrong comparison would show: 3
    // for a quality of 0 to 2, 24 for a step of 0 to 23, and one above kMaxAbilityPip. INT_MIN and
    // INT_MAX cover the extremes.
    for (const IntCase& c :
         {IntCase{I::Settings_Graphic_Quality_Index, 3, 1}, IntCase{I::Settings_Graphic_Quality_Index, -1, 1},
          IntCase{I::Settings_Language_Locate_Index, 2, 1},  // the device's English
          IntCase{I::Settings_Language_Locate_Index, INT_MIN, 1},
          IntCase{I::PlayerData_Neuropoint_Valueable_Coin, -1, 0},
          IntCase{I::PlayerData_Ability_Stamina_Pip, -3, 0},
          IntCase{I::PlayerData_Ability_Health_Pip, limits::kMaxAbilityPip + 1, 0},
          IntCase{I::PlayerData_Ability_MapItemLocation_Pip, INT_MAX, 0},
          IntCase{I::PlayerData_Prescription_Common, -2, 0},
          IntCase{I::PlayerData_Gameplay_ContinueFlag_Index, 24, 0},
          IntCase{I::PlayerData_Gameplay_ContinueFlag_Index, -1, 0},
          IntCase{I::PlayerData_Gameplay_ContinueScene_Index, 3, 0},
          IntCase{I::PlayerData_Gameplay_Continue_Condition, 2, 0},
          IntCase{I::PlayerData_Gameplay_Loaded, -1, 0}, IntCase{I::PlayerData_OneTimeTutorial_Phone, 5, 0},
          IntCase{I::GameplayEnding_Dead_Condition, 9, 0}}) {
        warnings.clear();
        store.SetInt(EnumName(c.key), c.stored);
        EXPECT_EQ(prefs.GetInt(c.key), c.expected) << EnumName(c.key) << " " << c.stored;
        EXPECT_EQ(prefs.GetInt(c.key), c.expected);
        ASSERT_EQ(warnings.size(), 1u) << EnumName(c.key) << " " << c.stored;
        EXPECT_NE(warnings[0].find(std::string(EnumName(c.key)) + " holds " + std::to_string(c.stored)),
                  std::string::npos)
            << warnings[0];
        EXPECT_EQ(store.GetInt(EnumName(c.key)), c.expected) << "the store is mended";
    }

    // The typed operations read through the same check; the ends of each range are sound.
    warnings.clear();
    // Reads made through the typed getters are mended as well: -7 becomes level 0, and step 99
    // becomes step 0, which gives a list of one. Each adds one warning, two in all.
    store.SetInt(EnumName(I::PlayerData_Ability_Flashlight_Pip), -7);
    EXPECT_EQ(prefs.GetNeuropointPrefsData().at(NeuropointUpgradeableType::Flashlight), 0);
    store.SetInt(EnumName(I::PlayerData_Gameplay_ContinueFlag_Index), 99);
    EXPECT_EQ(prefs.GetSavingMemoFlags(), std::vector<MemoFlag>{MemoFlag::WakeUpAndOpenUGDDoor});
    EXPECT_EQ(warnings.size(), 2u);
    warnings.clear();
    // Values exactly on an end of their range must be read unchanged and without a warning. Coins
    // have no upper limit below INT_MAX.
    store.SetFloat(EnumName(F::Settings_Audio_BGM_Volume), 0.f);
    store.SetFloat(EnumName(F::Settings_Control_Camera_Sensitivity), 1.f);
    store.SetInt(EnumName(I::PlayerData_Neuropoint_Valueable_Coin), INT_MAX);
    store.SetInt(EnumName(I::PlayerData_Ability_Stamina_Pip), limits::kMaxAbilityPip);
    store.SetInt(EnumName(I::Settings_Graphic_Quality_Index), 2);
    store.SetInt(EnumName(I::PlayerData_Gameplay_ContinueFlag_Index), 23);
    EXPECT_EQ(prefs.GetFloat(F::Settings_Audio_BGM_Volume), 0.f);
    EXPECT_EQ(prefs.GetFloat(F::Settings_Control_Camera_Sensitivity), 1.f);
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), INT_MAX);
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Ability_Stamina_Pip), limits::kMaxAbilityPip);
    EXPECT_EQ(prefs.GetSettingGraphicTypeOnPrefs(), SettingGraphicType::High);
    EXPECT_EQ(prefs.GetSavingMemoFlags().size(), 24u);
    EXPECT_TRUE(warnings.empty());
}

// On an English device this fallback would look like a fixed index 1. An Indonesian device shows
// that the device is asked, as the bad 7 becomes Indonesian.
TEST_F(PlayerPrefsManagerTest, AnOutOfRangeLanguageFollowsTheDevice) {
    app->systemLocale = "id_ID.UTF-8";
    auto& prefs = LaunchedManager();
    PreferencesStore::Current()->SetInt(EnumName(I::Settings_Language_Locate_Index), 7);
    EXPECT_EQ(prefs.GetLanguageOnPrefs(), LanguageType::Indonesia);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PlayerPrefsManagerTest, PrescriptionEntriesCountOnlyWhenTheRunWasSaved) {
    auto& prefs = LaunchedManager();
    prefs.SetInt(I::PlayerData_Prescription_Common, 5);
    prefs.SetInt(I::PlayerData_Prescription_Primary, 6);
    prefs.SetInt(I::PlayerData_Prescription_Important, 7);
    // Starts with other numbers, so the check below shows that the record is emptied even when the
    // call returns false.
    PrescriptionDataPass pass{1, 2, 3};
    EXPECT_FALSE(prefs.IsPresciptionLoaded(pass));
    EXPECT_EQ(pass, PrescriptionDataPass{}) << "always a fresh record";
    // The loaded mark decides whether the stored counts are used; the counts themselves have not
    // changed since the failed call.
    prefs.SetInt(I::PlayerData_Gameplay_Loaded, 1);
    EXPECT_TRUE(prefs.IsPresciptionLoaded(pass));
    EXPECT_EQ(pass, (PrescriptionDataPass{5, 6, 7}));

    // Resets the loaded mark together with the counts, so the run no longer counts as saved.
    prefs.DefaultPrescriptionData();
    EXPECT_FALSE(prefs.IsPresciptionLoaded(pass));
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Prescription_Important), 0);
}

// Only 1 means continue. The 2 is out of range and reads as the default 0, which means First.
TEST_F(PlayerPrefsManagerTest, ContinueModeOnlyForACondition1) {
    auto& prefs = LaunchedManager();
    for (const auto& [stored, mode] :
         std::vector<std::pair<int, GameplayContinueMode>>{{0, GameplayContinueMode::First},
                                                           {1, GameplayContinueMode::Continue},
                                                           {2, GameplayContinueMode::First}}) {
        prefs.SetInt(I::PlayerData_Gameplay_Continue_Condition, stored);
        EXPECT_EQ(prefs.GetGameplayContinueMode(), mode) << stored;
    }
}

TEST_F(PlayerPrefsManagerTest, AbilitiesCoinsAndTheTutorialMark) {
    auto& prefs = LaunchedManager();
    // Four different levels, so two abilities mapped to the same entry or swapped would show.
    const std::map<NeuropointUpgradeableType, int> levels = {{NeuropointUpgradeableType::Stamina, 1},
                                                             {NeuropointUpgradeableType::Health, 2},
                                                             {NeuropointUpgradeableType::Flashlight, 3},
                                                             {NeuropointUpgradeableType::MapItemLocation, 4}};
    prefs.SetNeuropointPrefsData(levels);
    EXPECT_EQ(prefs.GetNeuropointPrefsData(), levels);
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Ability_MapItemLocation_Pip), 4);

    prefs.AddInt(I::PlayerData_Neuropoint_Valueable_Coin, 30);
    prefs.AddInt(I::PlayerData_Neuropoint_Valueable_Coin, 12);
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), 42);
    // 42 plus INT_MAX does not fit in an int, so the sum has to be limited before it overflows.
    prefs.AddInt(I::PlayerData_Neuropoint_Valueable_Coin, INT_MAX);
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), INT_MAX) << "saturates, never wraps";

    prefs.DefaultPlayerData();
    EXPECT_EQ(prefs.GetInt(I::PlayerData_Neuropoint_Valueable_Coin), 0);
    for (const auto& [type, level] : prefs.GetNeuropointPrefsData()) EXPECT_EQ(level, 0) << EnumName(type);

    // The trigger is true while the entry is still 0, and storing 1 switches it off.
    EXPECT_TRUE(prefs.IsOneTimeTutorialPhoneTrigger());
    prefs.SetInt(I::PlayerData_OneTimeTutorial_Phone, 1);
    EXPECT_FALSE(prefs.IsOneTimeTutorialPhoneTrigger());
}

// SetDefault works from the default tables. The purchase entry has no default at all and the
// language's comes from the device, so each call logs an error and writes nothing.
TEST_F(PlayerPrefsManagerTest, AnEntryWithoutADefaultIsRefused) {
    auto& prefs = LaunchedManager();
    const std::size_t before = PreferencesStore::Current()->size();
    prefs.SetDefault(I::PlayerData_Neuropoint_Store_AlreadyPurchase);
    // 0 differs from the English device's 1, so a reset that went through in spite of the error
    // would be seen at the end.
    prefs.SetInt(I::Settings_Language_Locate_Index, 0);
    prefs.SetDefault(I::Settings_Language_Locate_Index);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(PreferencesStore::Current()->size(), before);
    EXPECT_FALSE(
        PreferencesStore::Current()->HasKey(EnumName(I::PlayerData_Neuropoint_Store_AlreadyPurchase)));
    EXPECT_EQ(prefs.GetInt(I::Settings_Language_Locate_Index), 0);
}

TEST_F(PlayerPrefsManagerTest, WithoutAnOpenedStoreNothingIsWrittenToDisk) {
    // Both variables point at the empty temporary folder, so a file written to a default place
    // would land there and fail the last check.
    test::ScopedEnv data("NIGHTWARD_DATA_DIR", folder.path()), home("HOME", folder.path());
    // Created without OpenStore, so the manager has to do with a store in memory, and it warns
    // once about that.
    auto& prefs = CreateManager();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(PreferencesStore::Current()->outcome(), PreferencesStore::OpenOutcome::MemoryOnly);
    EXPECT_EQ(prefs.GetInt(I::Settings_Graphic_Quality_Index), 1) << "the session still has its defaults";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace nw::game
