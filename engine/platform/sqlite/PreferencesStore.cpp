#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        if (rc_ == SQLITE_OK && !stmt_) rc_ = SQLITE_MISUSE;  // text without a statement in it
    }
    // Finalizing only repeats the code of the last step, which its caller has already seen.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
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

struct SchemaObject {
    std::string type, name, table, sql;
};

// Why a schema is not exactly the one table this code creates, or nothing. Anything more (a trigger,
// an index, a view, another table) would run or change something on every write.
std::optional<std::string> SchemaProblem(const std::vector<SchemaObject>& schema) {
    bool table = false;
    for (const SchemaObject& o : schema) {
        if (o.type == "table" && o.name == "prefs" && o.table == "prefs" && o.sql == kCreateSchema) {
            table = true;
            continue;
        }
        if (o.name == "prefs") return "its table is not the preferences table";
        return "its schema holds " + o.type + " \"" + o.name + "\" besides the preferences table";
    }
    if (!table) return "it has no preferences table";
    return std::nullopt;
}

// A real the store holds as a 64-bit double, as the 32-bit real it stands for: beyond the float range
// that is an infinity of the same sign (the conversion itself would be undefined).
float ToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) return std::numeric_limits<float>::infinity();
    if (value < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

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
        // Finalizing only repeats the code of the last write, which Write has already reported.
        sqlite3_finalize(upsert);
        upsert = nullptr;
        if (db && sqlite3_close_v2(db) != SQLITE_OK)
            Log::Warning(std::string("Preferences store: closing failed: ") + sqlite3_errmsg(db));
        db = nullptr;
    }

    // A failing step: the code, and whether it means the file is damaged.
    OpenResult Fail(int code, std::string what) const {
        OpenResult r;
        r.status = IsEnvironmental(code) ? OpenStatus::Unavailable : OpenStatus::Damaged;
        // The connection's message is that of its last call: it tells about `code` only if that call
        // is the one that failed with it.
        const bool own = db && sqlite3_extended_errcode(db) == code;
        r.problem = std::move(what) + ": " + (own ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        return r;
    }

    // A value given back as text, where null means the library ran out of memory rather than NULL.
    int ColumnText(sqlite3_stmt* stmt, int column, std::string& out) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        if (!text) {
            out.clear();
            return sqlite3_errcode(db) == SQLITE_NOMEM ? SQLITE_NOMEM : SQLITE_OK;
        }
        out.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        return SQLITE_OK;
    }

    // A query returning one value (empty for no row), or the failing code.
    int QueryText(const char* sql, std::string& out) const {
        out.clear();
        Statement s(db, sql);
        if (!s.ok()) return s.prepareCode();
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) return ColumnText(s.get(), 0, out);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int ReadSchema(std::vector<SchemaObject>& schema) const {
        Statement s(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
        if (!s.ok()) return s.prepareCode();
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            SchemaObject& o = schema.emplace_back();
            for (auto [column, field] : {std::pair{0, &o.type}, {1, &o.name}, {2, &o.table}, {3, &o.sql}})
                if (const int textRc = ColumnText(s.get(), column, *field); textRc != SQLITE_OK)
                    return textRc;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    int Configure() {
        int rc = sqlite3_extended_result_codes(db, 1);
        if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, 2000);
        // Until the file proves sound, closing must not fold its log into it: a damaged file goes
        // aside exactly as it was found.
        if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The file may come from anywhere: its schema gets no functions with side effects, and no
        // statement may damage it on purpose.
        if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        return rc;
    }

    OpenResult Create() {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
        const int rc = Exec(create.c_str());
        if (rc == SQLITE_OK) return {};
        // The failure is reported as it happened: a rollback after it would replace its message.
        OpenResult failed = Fail(rc, "cannot create the store");
        if (!sqlite3_get_autocommit(db) && Exec("ROLLBACK") != SQLITE_OK)
            failed.problem += std::string("; rolling back failed as well: ") + sqlite3_errmsg(db);
        return failed;
    }

    // Every entry into `entries`; a value that is not a 32-bit number makes the store damaged.
    OpenResult ReadEntries() {
        Statement all(db, "SELECT key, value FROM prefs");
        if (!all.ok()) return Fail(all.prepareCode(), "cannot read its entries");
        int rc;
        std::string key;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            if ((rc = ColumnText(all.get(), 0, key)) != SQLITE_OK) return Fail(rc, "cannot read its entries");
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
                    e.real = ToFloat(sqlite3_column_double(all.get(), 1));
                    break;
                default:
                    return {OpenStatus::Damaged, "an entry is not a number", false};
            }
            entries[key] = e;
        }
        if (rc != SQLITE_DONE) return Fail(rc, "cannot read its entries");
        return {};
    }

    // Everything that may be wrong with the file is checked before anything is written to it: a
    // damaged file is moved aside as it was found.
    OpenResult Open(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot open the file");
        if ((rc = Configure()) != SQLITE_OK) return Fail(rc, "cannot set up the connection");

        // Reading the header and every page catches garbage and truncated files; the full check also
        // compares the table with its key index (rows out of order or missing from the index pass a
        // quick check, and writes to such a file then lose entries). The store is a few kilobytes.
        std::string check;
        if ((rc = QueryText("PRAGMA integrity_check", check)) != SQLITE_OK) return Fail(rc, "cannot read it");
        if (check != "ok") return {OpenStatus::Damaged, "its pages are damaged (" + check + ")", false};

        std::vector<SchemaObject> schema;
        std::string appId;
        if ((rc = ReadSchema(schema)) != SQLITE_OK) return Fail(rc, "cannot read its schema");
        if ((rc = QueryText("PRAGMA application_id", appId)) != SQLITE_OK)
            return Fail(rc, "cannot read its header");

        OpenResult result;
        if (schema.empty() && appId == "0") {
            // An empty file or one whose creation never committed.
            if (result = Create(); result.status != OpenStatus::Ok) return result;
            result.createdSchema = true;
        } else if (appId != std::to_string(kApplicationId)) {
            return {OpenStatus::Damaged, "it is not a Nightward preferences store", false};
        } else if (auto problem = SchemaProblem(schema)) {
            return {OpenStatus::Damaged, *problem, false};
        }
        if (OpenResult read = ReadEntries(); read.status != OpenStatus::Ok) return read;

        // Sound: from here on the file is written.
        // WAL: each set is one atomic append, and a killed writer's partial frame is discarded on the
        // next open. NORMAL sync is atomic and durable against process death; only a power cut may
        // lose the last moments.
        std::string mode;
        if ((rc = QueryText("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
            return Fail(rc, "cannot switch to write-ahead logging");
        if (mode != "wal")
            Log::Warning("Preferences store " + path + ": write-ahead logging is unavailable (" + mode +
                         "); using the rollback journal");
        if ((rc = Exec("PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return Fail(rc, "cannot set how it syncs");
        if ((rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr)) != SQLITE_OK)
            return Fail(rc, "cannot set up the connection");
        rc = sqlite3_prepare_v3(db,
                                "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot prepare writing");
        return result;
    }

    // Writes one entry as one transaction; the key goes in only as a bound parameter.
    // Keeps the entry in memory and writes it through.
    void Set(const std::string& path, std::string_view key, const Entry& e) {
        if (auto it = entries.find(key); it != entries.end())
            it->second = e;
        else
            entries.emplace(std::string(key), e);
        Write(path, key, e);
    }

    void Write(const std::string& path, std::string_view key, const Entry& e) {
        if (!upsert) return;
        // An empty view may have no characters at all: a null pointer would bind NULL, not "".
        int rc = sqlite3_bind_text64(upsert, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
        if (rc == SQLITE_OK)
            rc = e.isReal ? sqlite3_bind_double(upsert, 2, static_cast<double>(e.real))
                          : sqlite3_bind_int(upsert, 2, e.integer);
        if (rc == SQLITE_OK && (rc = sqlite3_step(upsert)) == SQLITE_DONE) rc = SQLITE_OK;
        std::string failure = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
        // After a failed step, reset repeats its code; after a good one, both have nothing to add but
        // are checked all the same.
        const int resetRc = sqlite3_reset(upsert);
        const int clearRc = sqlite3_clear_bindings(upsert);
        if (rc == SQLITE_OK && (resetRc != SQLITE_OK || clearRc != SQLITE_OK)) {
            rc = resetRc != SQLITE_OK ? resetRc : clearRc;
            failure = sqlite3_errstr(rc);
        }
        if (rc == SQLITE_OK) {
            writeFailing = false;
            return;
        }
        if (!writeFailing)
            Log::Warning("Preferences store " + path + ": could not save " + std::string(key) + " (" +
                         failure + "); it is kept for this session, and further failures are not logged");
        writeFailing = true;
    }
};

PreferencesStore::PreferencesStore(std::string filePath) : path_(std::move(filePath)) {
    backend_ = std::make_unique<Backend>();
    if (path_.empty()) return;  // memory only, by request

    std::error_code ec;
    const fs::path file(path_);
    // A folder that cannot be made shows as the file that cannot be opened, with the library's reason.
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
        if (ec) {
            result.problem += "; moving it aside failed: " + ec.message();
        } else {
            movedAside_ = aside;
            const std::string damage = "was not a valid store (" + result.problem + "); moved it to " + aside;
            // Its logs go with it: one left behind would be replayed into the fresh store.
            std::string trouble;
            for (const char* suffix : {"-wal", "-journal"}) {
                std::error_code missing;
                if (!fs::exists(path_ + suffix, missing)) continue;
                if (fs::rename(path_ + suffix, aside + suffix, ec); ec)
                    trouble += std::string(trouble.empty() ? "" : "; ") + "its log " + path_ + suffix +
                               " cannot follow it (" + ec.message() + ")";
            }
            std::error_code ignored;  // the shared-memory index is rebuilt from the log when missing
            fs::remove(path_ + "-shm", ignored);
            if (trouble.empty()) {
                const OpenResult fresh = backend_->Open(path_);
                if (fresh.status == OpenStatus::Ok) {
                    outcome_ = OpenOutcome::Recovered;
                    Log::Warning("Preferences store " + path_ + " " + damage + " and started a fresh one");
                    return;
                }
                trouble = "no fresh one could be made (" + fresh.problem + ")";
                backend_ = std::make_unique<Backend>();
            }
            outcome_ = OpenOutcome::MemoryOnly;
            Log::Warning("Preferences store " + path_ + " " + damage + ", but " + trouble +
                         "; preferences are kept in memory for this session only");
            return;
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
    backend_->Set(path_, key, e);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preferences store: refused NaN for " + std::string(key) + "; the entry is unchanged");
        return;
    }
    Entry e;
    e.isReal = true;
    e.real = value;
    backend_->Set(path_, key, e);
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
