/*
 * Opens its own SQLite connection, runs the statements and reports the first error as text.
 */
#include "tests/unit/engine/platform/sqlite/SqliteFile.h"

#include <sqlite3.h>

namespace nw::test {

std::string ExecSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null when memory ran out, and closing null does nothing.
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
    }
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = "cannot close " + file;
    return error;
}

}  // namespace nw::test
