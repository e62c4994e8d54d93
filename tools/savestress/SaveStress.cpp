/*
 * Runs crash trials against one store file. RunSaveStress forks a child that enters RunWriter,
 * kills it, reaps it, and hands the file to CheckStore. The writer's formulas and the limits in
 * Expectations describe the same values, so a change to one needs the matching change in the
 * other. The store carries over between trials except where a trial begins by deleting it.
 */
#include "tools/savestress/SaveStress.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/menus/PrescriptionManager.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::savestress {

using namespace nw::game;

namespace fs = std::filesystem;

namespace {

// The value written at loop step i, for each entry the writer changes. The checker knows the same
// formulas, so "a value ever written" is a finite set per key.
int CommonAt(long i) { return static_cast<int>(i % 97); }
int PrimaryAt(long i) { return static_cast<int>((i * 7) % 101); }
int ImportantAt(long i) { return static_cast<int>((i * 13) % 89); }
// Eighths are exact in a float, so the checker can compare with ==: i = 12 gives 3 / 8 = 0.375.
float EighthAt(long i) { return static_cast<float>(i % 9) / 8.f; }
float QuarterAt(long i) { return static_cast<float>(i % 5) / 4.f; }

// Runs in the forked child and does not return: the loop ends by the parent's kill, or by an
// exception that the caller turns into an exit status.
[[noreturn]] void RunWriter(const std::string& file, std::uint64_t seed) {
    Engine engine;
    engine.log.echoToStderr = false;
    engine.AddService<PreferencesStore>(file);
    auto& app = static_cast<NullApplicationServices&>(
        ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
    app.systemLocale = (seed & 1) ? "id_ID.UTF-8" : "en_GB.UTF-8";

    GameObject& indicator = engine.CreateGameObject("Saving");
    indicator.SetActive(false);
    auto& prescriptions = engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
    auto& prefs = engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
    prefs.savingObject = indicator;
    prescriptions.CreatePrescription();

    // The seed sets the first step, so trials begin with different values: seed 12345 starts at i
    // = 345.
    for (long i = static_cast<long>(seed % 1000);; ++i) {
        auto& record = prescriptions.prescriptionItemObtainedDictionary;
        record[ItemCategoryType::Common].total = CommonAt(i);
        record[ItemCategoryType::Primary].total = PrimaryAt(i);
        record[ItemCategoryType::Important].total = ImportantAt(i);
        prefs.SetSavingProgress(static_cast<MemoFlag>(i % static_cast<long>(EnumCount<MemoFlag>())));

        SettingPrefsData settings;
        settings.audioBGMVolume = EighthAt(i);
        // Shifted by 4, this differs from the music volume at every step: i = 6 gives 0.75 there
        // and 0.125 here.
        settings.audioSFXVolume = EighthAt(i + 4);
        settings.audioVoiceVolume = 0.25f;  // never written by the settings save
        settings.cameraSensitivity = QuarterAt(i);
        settings.settingGraphicType = static_cast<SettingGraphicType>(i % 3);
        settings.languageType = static_cast<LanguageType>(i % 2);
        prefs.SetSettingPrefsData(settings);

        prefs.SetNeuropointPrefsData(
            {{NeuropointUpgradeableType::Stamina, static_cast<int>(i % 6)},
             {NeuropointUpgradeableType::Health, static_cast<int>((i + 1) % 6)},
             {NeuropointUpgradeableType::Flashlight, static_cast<int>((i + 2) % 6)},
             {NeuropointUpgradeableType::MapItemLocation, static_cast<int>((i + 3) % 6)}});
        if (i % 16 == 0) engine.Step();
    }
}

using IntCheck = std::function<bool(int)>;
using FloatCheck = std::function<bool(float)>;

IntCheck Between(int low, int high) {
    return [=](int v) { return v >= low && v <= high; };
}

// Accepts 0 to 1 in equal steps, plus one extra value that need not lie on a step. The division
// matches the writer's, so exact comparison holds: 4 steps accept 0, 0.25, 0.5, 0.75 and 1.
FloatCheck OneOfSteps(int steps, float extra) {
    return [=](float v) {
        if (v == extra) return true;
        for (int k = 0; k <= steps; ++k)
            if (v == static_cast<float>(k) / static_cast<float>(steps)) return true;
        return false;
    };
}

// Maps each known key to a test of its value, with the stored type decided by which map holds it.
// CheckStore also reads the maps as the list of keys that must exist once the first-launch marker
// does, so a newly saved entry has to be added here or it is reported as unknown.
struct Expectations {
    std::map<std::string, IntCheck, std::less<>> ints;
    std::map<std::string, FloatCheck, std::less<>> floats;

    Expectations() {
        using I = IntPrefsEnum;
        using F = FloatPrefsEnum;
        auto name = [](auto e) { return std::string(EnumName(e)); };
        floats[name(F::Settings_Audio_BGM_Volume)] = OneOfSteps(8, 1.f);
        floats[name(F::Settings_Audio_SFX_Volume)] = OneOfSteps(8, 1.f);
        floats[name(F::Settings_Audio_Voice_Volume)] = [](float v) { return v == 1.f; };
        floats[name(F::Settings_Control_Camera_Sensitivity)] = OneOfSteps(4, 0.8f);
        ints[name(I::Settings_Graphic_Quality_Index)] = Between(0, 2);
        ints[name(I::Settings_Language_Locate_Index)] = Between(0, 1);
        // The save loop sets none of these directly, and 0 is the one value accepted for them.
        for (I zero : {I::PlayerData_Neuropoint_Valueable_Coin, I::PlayerData_Gameplay_Continue_Condition,
                       I::PlayerData_Gameplay_ContinueScene_Index, I::GameplayEnding_Dead_Condition,
                       I::GameplayEnding_Crazy_Condition, I::GameplayEnding_Conscious_Condition,
                       I::PlayerData_OneTimeTutorial_Phone})
            ints[name(zero)] = Between(0, 0);
        // The writer saves upgrade levels modulo 6, hence 0 to 5.
        for (I pip : {I::PlayerData_Ability_Stamina_Pip, I::PlayerData_Ability_Health_Pip,
                      I::PlayerData_Ability_Flashlight_Pip, I::PlayerData_Ability_MapItemLocation_Pip})
            ints[name(pip)] = Between(0, 5);
        ints[name(I::PlayerData_Gameplay_ContinueFlag_Index)] =
            Between(0, static_cast<int>(EnumCount<MemoFlag>()) - 1);
        // The upper limits are one below the moduli in CommonAt, PrimaryAt and ImportantAt: 97,
        // 101 and 89.
        ints[name(I::PlayerData_Prescription_Common)] = Between(0, 96);
        ints[name(I::PlayerData_Prescription_Primary)] = Between(0, 100);
        ints[name(I::PlayerData_Prescription_Important)] = Between(0, 88);
        ints[name(I::PlayerData_Gameplay_Loaded)] = Between(0, 1);
        ints[std::string(PlayerPrefsManager::kFirstLaunchMarkerKey)] = Between(0, 0);
    }
};

// Gathers every fault instead of stopping at the first, so one damaged store can yield several
// lines. The stored type is tested before the value is read, and a wrong type hides the value test
// for that key.
std::vector<std::string> CheckStore(const std::string& file, const Expectations& expect) {
    std::vector<std::string> faults;
    PreferencesStore store(file);
    using O = PreferencesStore::OpenOutcome;
    if (store.outcome() == O::Recovered) faults.push_back("the store had to be moved aside");
    if (store.outcome() == O::MemoryOnly) faults.push_back("the store could not be opened");
    if (!store.CheckIntegrity()) faults.push_back("the integrity check failed");
    for (const std::string& key : store.Keys()) {
        if (auto f = expect.floats.find(key); f != expect.floats.end()) {
            if (!store.IsFloat(key))
                faults.push_back(key + " holds an integer");
            else if (!f->second(store.GetFloat(key)))
                faults.push_back(key + " holds " + std::to_string(store.GetFloat(key)) + ", never written");
        } else if (auto n = expect.ints.find(key); n != expect.ints.end()) {
            if (store.IsFloat(key))
                faults.push_back(key + " holds a real");
            else if (!n->second(store.GetInt(key)))
                faults.push_back(key + " holds " + std::to_string(store.GetInt(key)) + ", never written");
        } else {
            faults.push_back("unknown key \"" + key + "\"");
        }
    }
    // The marker is written after every default: its presence means all of them survived.
    if (store.HasKey(PlayerPrefsManager::kFirstLaunchMarkerKey)) {
        for (const auto& [key, check] : expect.floats)
            if (!store.HasKey(key)) faults.push_back("marker present but " + key + " missing");
        for (const auto& [key, check] : expect.ints)
            if (!store.HasKey(key)) faults.push_back("marker present but " + key + " missing");
    }
    return faults;
}

}  // namespace

// Builds the table anew on each call, while RunSaveStress builds it once for all its trials.
std::vector<std::string> CheckSaveStressStore(const std::string& file) {
    return CheckStore(file, Expectations());
}

SaveStressResult RunSaveStress(const SaveStressOptions& options) {
    SaveStressResult result;
    std::uint64_t seed = options.seed;
    // Each random_device draw supplies 32 bits, so two fill the 64-bit seed.
    if (seed == 0) seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    std::mt19937_64 random(seed);

    std::string folder = options.folder;
    const bool temporary = folder.empty();
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "nightward-savestress-XXXXXX").string();
        // mkdtemp replaces the X's inside the string's own buffer, so pattern holds the real
        // folder name afterwards. A failure counts as a writer failure, which makes the program
        // exit with an error.
        if (!mkdtemp(pattern.data())) {
            result.problems.push_back("cannot make a temporary folder");
            ++result.writerFailures;
            return result;
        }
        folder = pattern;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string file = PreferencesStore::FileIn(folder);
    const Expectations expect;
    // A negative limit is raised to 0, since the distribution needs its low end not above its high
    // end.
    std::uniform_int_distribution<int> delay(0, std::max(0, options.maxKillDelayMicroseconds));

    for (int trial = 0; trial < options.trials; ++trial) {
        // Trials 0, 10, 20 and so on start without a store; the others reopen what the last killed
        // writer left. The side files go too, so no old log sits beside a new store.
        if (trial % 10 == 0)
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix, ec);
        // Writer seeds and delays come from the same generator in a fixed order, so one seed
        // repeats both.
        const std::uint64_t writerSeed = random();
        // Output still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            result.problems.push_back("trial " + std::to_string(trial) + ": fork failed");
            ++result.writerFailures;
            break;
        }
        if (pid == 0) {
            try {
                RunWriter(file, writerSeed);
            } catch (...) {
            }
            // Leaves without running the exit handlers and static destructors inherited from the
            // parent. A normal exit status also lets the parent tell this from a kill.
            _exit(3);
        }
        // The wait includes the child's startup, so a short one can end it before it has saved
        // anything.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        // SIGKILL cannot be caught, so the writer gets no chance to finish a save or close the
        // store.
        kill(pid, SIGKILL);
        int status = 0;
        // Retries when a signal interrupts the wait. The child must be gone before CheckStore
        // opens the same file.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ++result.trials;
        // A child that had already exited keeps its own status despite the kill, which is how an
        // early end shows up here.
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            ++result.writerFailures;
            result.problems.push_back("trial " + std::to_string(trial) + ": the writer ended on its own");
        }
        const auto faults = CheckStore(file, expect);
        if (!faults.empty()) {
            // Counts the trial once, however many faults it produced.
            ++result.corrupt;
            for (const auto& f : faults)
                result.problems.push_back("trial " + std::to_string(trial) + ": " + f);
        }
    }
    // A folder named by the caller stays, with the last store in it.
    if (temporary) fs::remove_all(folder, ec);
    return result;
}

}  // namespace nw::savestress
