#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nw {

namespace fs = std::filesystem;

namespace {

// "NWPF" in the file header: tells our store from any other SQLite file.
constexpr int kApplicationId = 0x4E575046;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) = 'real' OR"
    " (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID";

struct Entry {
    bool isReal = false;
    std::int32_t integer = 0;
    float real = 0;
};

// Failures that say nothing about the file's contents: never a reason to move a store aside.
bool IsEnvironmental(int code) {
    if (code == SQLITE_IOERR_SHORT_READ) return false;  // the file ends before its pages do
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

enum class OpenStatus { Ok, Damaged, Unavailable };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string problem;
    bool createdSchema = false;
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

struct PreferencesStore::Backend {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, Entry, std::less<>> entries;
    bool writeFailing = false;

    ~Backend() { Close(); }

    void Close() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // A failing step: the code, and whether it means the file is damaged.
    OpenResult Fail(int code, std::string what) {
        OpenResult r;
        r.status = IsEnvironmental(code) ? OpenStatus::Unavailable : OpenStatus::Damaged;
        r.problem = std::move(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        return r;
    }

    // A query returning one value, or the failing code.
    int QueryText(const char* sql, std::string& out) {
        Statement s(db, sql);
        if (!s.ok()) return s.prepareCode();
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(s.get(), 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    OpenResult Open(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot open the file");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // Until the file proves sound, closing must not fold its log into it: a damaged file goes
        // aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Reading the header and every page catches garbage and truncated files.
        std::string check;
        if ((rc = QueryText("PRAGMA quick_check", check)) != SQLITE_OK) return Fail(rc, "cannot read it");
        if (check != "ok") return {OpenStatus::Damaged, "its pages are damaged (" + check + ")", false};

        std::string tableCount, appId;
        if ((rc = QueryText("SELECT count(*) FROM sqlite_schema", tableCount)) != SQLITE_OK)
            return Fail(rc, "cannot read its schema");
        if ((rc = QueryText("PRAGMA application_id", appId)) != SQLITE_OK)
            return Fail(rc, "cannot read its header");

        OpenResult result;
        if (tableCount == "0" && appId == "0") {
            // An empty file or one whose creation never committed.
            const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                                       "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                       "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                       "; COMMIT;";
            if ((rc = Exec(create.c_str())) != SQLITE_OK) {
                Exec("ROLLBACK");
                return Fail(rc, "cannot create the store");
            }
            result.createdSchema = true;
        } else if (appId != std::to_string(kApplicationId)) {
            return {OpenStatus::Damaged, "it is not a Nightward preferences store", false};
        } else if (std::string columns;
                   QueryText("SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", columns) !=
                       SQLITE_OK ||
                   columns != "key,value") {
            return {OpenStatus::Damaged, "its schema is not the preferences schema", false};
        }

        // WAL: each set is one atomic append, and a killed writer's partial frame is discarded on the
        // next open. NORMAL sync is atomic and durable against process death; only a power cut may
        // lose the last moments.
        std::string mode;
        if ((rc = QueryText("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
            return Fail(rc, "cannot switch to write-ahead logging");
        if (mode != "wal")
            Log::Warning("Preferences store " + path + ": write-ahead logging is unavailable (" + mode +
                         "); using the rollback journal");
        Exec("PRAGMA synchronous = NORMAL");

        {
            Statement all(db, "SELECT key, value FROM prefs");
            if (!all.ok()) return Fail(all.prepareCode(), "cannot read its entries");
            while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
                const int keyBytes = sqlite3_column_bytes(all.get(), 0);
                Entry e;
                switch (sqlite3_column_type(all.get(), 1)) {
                    case SQLITE_INTEGER: {
                        const sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
                        if (v < INT32_MIN || v > INT32_MAX)
                            return {OpenStatus::Damaged, "an entry is out of range", false};
                        e.integer = static_cast<std::int32_t>(v);
                        break;
                    }
                    case SQLITE_FLOAT:
                        e.isReal = true;
                        e.real = static_cast<float>(sqlite3_column_double(all.get(), 1));
                        break;
                    default:
                        return {OpenStatus::Damaged, "an entry is not a number", false};
                }
                entries[std::string(key ? key : "", static_cast<std::size_t>(keyBytes))] = e;
            }
            if (rc != SQLITE_DONE) return Fail(rc, "cannot read its entries");
        }

        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        rc = sqlite3_prepare_v3(db,
                                "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot prepare writing");
        return result;
    }

    // Writes one entry as one transaction; the key goes in only as a bound parameter.
    void Write(const std::string& path, std::string_view key, const Entry& e) {
        if (!upsert) return;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (e.isReal)
            sqlite3_bind_double(upsert, 2, static_cast<double>(e.real));
        else
            sqlite3_bind_int(upsert, 2, e.integer);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
            return;
        }
        if (!writeFailing)
            Log::Warning("Preferences store " + path + ": could not save " + std::string(key) + " (" +
                         Error() + "); it is kept for this session, and further failures are not logged");
        writeFailing = true;
    }
};

PreferencesStore::PreferencesStore(std::string filePath) : path_(std::move(filePath)) {
    backend_ = std::make_unique<Backend>();
    if (path_.empty()) return;  // memory only, by request

    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    OpenResult result = backend_->Open(path_);
    if (result.status == OpenStatus::Ok) {
        outcome_ = result.createdSchema ? OpenOutcome::Created : OpenOutcome::Opened;
        return;
    }
    backend_ = std::make_unique<Backend>();

    if (result.status == OpenStatus::Damaged) {
        // Move the file aside with its journal files, so nothing of it is replayed into the new store.
        std::string aside = path_ + ".damaged-" + Timestamp();
        for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
            aside = path_ + ".damaged-" + Timestamp() + "-" + std::to_string(n);
        fs::rename(path_, aside, ec);
        if (!ec) {
            std::error_code ignored;
            for (const char* suffix : {"-wal", "-journal"})
                if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
            fs::remove(path_ + "-shm", ignored);
            OpenResult fresh = backend_->Open(path_);
            if (fresh.status == OpenStatus::Ok) {
                movedAside_ = aside;
                outcome_ = OpenOutcome::Recovered;
                Log::Warning("Preferences store " + path_ + " was not a valid store (" + result.problem +
                             "); moved it to " + aside + " and started a fresh one");
                return;
            }
            movedAside_ = aside;
            result = fresh;
            backend_ = std::make_unique<Backend>();
        } else {
            result.problem += "; moving it aside failed: " + ec.message();
        }
    }
    outcome_ = OpenOutcome::MemoryOnly;
    Log::Warning("Preferences store " + path_ + " cannot be used (" + result.problem +
                 "); preferences are kept in memory for this session only");
}

PreferencesStore::~PreferencesStore() = default;

std::string PreferencesStore::FileIn(std::string_view folder) {
    return (fs::path(folder) / std::string(kFileName)).string();
}

PreferencesStore* PreferencesStore::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<PreferencesStore>() : nullptr;
}

int PreferencesStore::GetInt(std::string_view key) const {
    auto it = backend_->entries.find(key);
    return (it == backend_->entries.end() || it->second.isReal) ? 0 : it->second.integer;
}

float PreferencesStore::GetFloat(std::string_view key) const {
    auto it = backend_->entries.find(key);
    return (it == backend_->entries.end() || !it->second.isReal) ? 0.f : it->second.real;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return backend_->entries.find(key) != backend_->entries.end();
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Entry e;
    e.integer = value;
    auto it = backend_->entries.find(key);
    if (it == backend_->entries.end())
        it = backend_->entries.emplace(std::string(key), e).first;
    else
        it->second = e;
    backend_->Write(path_, key, e);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preferences store: refused NaN for " + std::string(key) + "; the entry is unchanged");
        return;
    }
    Entry e;
    e.isReal = true;
    e.real = value;
    auto it = backend_->entries.find(key);
    if (it == backend_->entries.end())
        it = backend_->entries.emplace(std::string(key), e).first;
    else
        it->second = e;
    backend_->Write(path_, key, e);
}

std::size_t PreferencesStore::size() const { return backend_->entries.size(); }

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(backend_->entries.size());
    for (const auto& [key, entry] : backend_->entries) keys.push_back(key);
    return keys;
}

bool PreferencesStore::IsFloat(std::string_view key) const {
    auto it = backend_->entries.find(key);
    return it != backend_->entries.end() && it->second.isReal;
}

bool PreferencesStore::CheckIntegrity() const {
    if (!backend_->db) return true;
    std::string result;
    return backend_->QueryText("PRAGMA integrity_check", result) == SQLITE_OK && result == "ok";
}

}  // namespace nw
