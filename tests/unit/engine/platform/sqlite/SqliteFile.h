#pragma once
// Edits a store file behind the store's back, the way a user with an SQLite tool could: the tests'
// way to build files our own code never writes.
#include <string>

namespace nw::test {

// Runs `sql` on `file` (created when missing) in a connection of its own, closed before returning. Empty on
// success, else the library's message.
std::string ExecSql(const std::string& file, const std::string& sql);

}  // namespace nw::test
