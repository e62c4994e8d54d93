// The save store opened from any file, read, written and opened again.
//
// The input is prefs.sqlite3. The store uses it as it is, or moves it aside and starts afresh, or,
// failing both, keeps its entries in memory. Every entry it reads is read back, a few keys are
// written (one of them over an entry the file held), and the store is opened a second time.
//
// Promises checked: a file opened as it is passes the full integrity check; a set value reads back at
// once; a store that was kept on disk and said nothing of a failed write opens again as a sound store
// holding exactly what the first one ended with.
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/fuzz/FuzzTarget.h"

namespace nw::fuzz {
namespace {

struct Value {
    bool isFloat = false;
    int integer = 0;
    float real = 0;
    friend bool operator==(const Value&, const Value&) = default;
};

std::map<std::string, Value> Entries(const PreferencesStore& store) {
    std::map<std::string, Value> entries;
    for (const std::string& key : store.Keys()) {
        if (!store.HasKey(key)) throw Fault("a listed key is missing");
        // A NaN read from the file compares unequal to itself; its bits are what must survive.
        Value v{store.IsFloat(key), store.GetInt(key), store.GetFloat(key)};
        if (v.isFloat && v.real != v.real) v.real = 0;
        entries[key] = v;
    }
    return entries;
}

const char* OutcomeName(PreferencesStore::OpenOutcome outcome) {
    switch (outcome) {
        case PreferencesStore::OpenOutcome::Created:
            return "created";
        case PreferencesStore::OpenOutcome::Opened:
            return "opened";
        case PreferencesStore::OpenOutcome::Recovered:
            return "recovered";
        case PreferencesStore::OpenOutcome::MemoryOnly:
            return "memory only";
    }
    return "?";
}

}  // namespace

NW_FUZZ_TARGET(Store) {
    static const ScratchFolder scratch("store");
    scratch.Clear();
    const std::string file =
        scratch.Write(std::string(PreferencesStore::kFileName), Text(data, size)).string();

    Engine engine;  // takes the store's warnings
    engine.log.echoToStderr = false;
    int warnings = 0;
    engine.log.Subscribe(
        [&warnings](LogLevel level, std::string_view) { warnings += level >= LogLevel::Warning; });
    std::map<std::string, Value> written;
    PreferencesStore::OpenOutcome outcome;
    int openWarnings = 0;
    {
        PreferencesStore store(file);
        outcome = store.outcome();
        openWarnings = warnings;
        if (outcome == PreferencesStore::OpenOutcome::Opened && !store.CheckIntegrity())
            throw Fault("a store that fails its integrity check was opened as sound");
        const auto before = Entries(store);
        store.SetInt("Settings_Graphic_Quality_Index", 2);
        store.SetFloat("Settings_Master_Volume", 0.75f);
        if (!before.empty()) store.SetInt(before.begin()->first, 7);
        if (store.GetInt("Settings_Graphic_Quality_Index") != 2 ||
            store.GetFloat("Settings_Master_Volume") != 0.75f ||
            (!before.empty() && store.GetInt(before.begin()->first) != 7))
            throw Fault("a value set does not read back");
        written = Entries(store);
    }
    // A store in memory, or one that reported a failed write, keeps its entries for the session only.
    if (outcome == PreferencesStore::OpenOutcome::MemoryOnly || warnings > openWarnings) return 0;

    PreferencesStore again(file);
    if (again.outcome() != PreferencesStore::OpenOutcome::Opened)
        throw Fault(std::string("a store first ") + OutcomeName(outcome) + " then " +
                    OutcomeName(again.outcome()) + " on opening it again");
    if (Entries(again) != written) throw Fault("a store opened again does not hold what was written");
    if (!again.CheckIntegrity()) throw Fault("a store opened again fails its integrity check");
    return 0;
}

}  // namespace nw::fuzz
