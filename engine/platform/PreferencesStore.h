#pragma once
// The platform's key-value store of game preferences: text keys, each holding a 32-bit integer or a
// 32-bit real. A key never written reads 0; keys are never deleted. Every set is written through to
// the store file at once, as one atomic step, so a process killed at any moment leaves each entry as
// it was before or after its last write.
//
//   auto& store = engine.AddService<PreferencesStore>(PreferencesStore::FileIn(ResolveDataFolder(dir)));
//   store.SetInt("Settings_Graphic_Quality_Index", 2);
//
// A file that is not a valid store (garbage, truncated, another schema, anything in its schema
// besides the one table, such as a trigger) is moved aside with a timestamp exactly as it was found,
// reported with one warning line, and replaced by a fresh store. A store that cannot be opened at
// all (an unwritable folder, say) keeps its entries in memory for the session and says so. Reading
// checks kinds, not ranges: what a value means, and so which values are sound, is the reader's.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"

namespace nw {

class PreferencesStore final : public EngineService {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    enum class OpenOutcome {
        Created,     // no store was there: a fresh one was made
        Opened,      // an existing store was opened
        Recovered,   // a damaged file was moved aside and a fresh store made
        MemoryOnly,  // nothing could be opened on disk; entries last for this session only
    };

    // Opens or creates the store file (and its folder). An empty path keeps the store in memory.
    explicit PreferencesStore(std::string filePath = {});
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int order() const override { return service_order::kPreferences; }

    // `folder`/prefs.sqlite3.
    static std::string FileIn(std::string_view folder);
    // The current engine's store, or none.
    static PreferencesStore* Current();

    // A missing key reads 0, and so does a key read as the other kind of value. A stored real beyond
    // the float range reads as an infinity of its sign.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    // NaN is refused with a warning: it cannot be stored as a number.
    void SetFloat(std::string_view key, float value);

    const std::string& path() const { return path_; }
    OpenOutcome outcome() const { return outcome_; }
    // Where the damaged file went when the outcome is Recovered.
    const std::string& movedAsidePath() const { return movedAside_; }
    std::size_t size() const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;
    // True when the key holds a real, false for an integer or a missing key.
    bool IsFloat(std::string_view key) const;
    // Runs the file's full integrity check; true for a sound store (and for a memory-only one).
    bool CheckIntegrity() const;

private:
    struct Backend;
    std::unique_ptr<Backend> backend_;
    std::string path_;
    std::string movedAside_;
    OpenOutcome outcome_ = OpenOutcome::MemoryOnly;
};

}  // namespace nw
