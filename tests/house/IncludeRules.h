#pragma once
// The include rules of the house, checked over a scanned tree (SourceTree.h):
//
//   std::vector<Violation> found = LayerViolations(tree);
//   EXPECT_TRUE(found.empty()) << Report(found);   // "engine/input/Foo.cpp:9: includes ...: why"
//
// Each family of rules is one function; the rules themselves are tables in IncludeRules.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "tests/house/SourceTree.h"

namespace nw::house {

enum class RuleFamily { Layers, Backends, Contracts, Cycles };

struct Violation {
    RuleFamily family;
    std::string file;
    int line = 0;
    std::string included;  // the include as written
    std::string why;
};

// app → tools → game → engine, and inside engine the module order; nothing of the product includes
// tests/ or bench/.
std::vector<Violation> LayerViolations(const SourceTree& tree);
// A library's headers only in the backend folder named after it.
std::vector<Violation> BackendViolations(const SourceTree& tree);
// Headers in a contracts/ folder include only engine/core/, game/shared/ and the standard library.
std::vector<Violation> ContractViolations(const SourceTree& tree);
// Files of the tree that include themselves through others; each cycle once, from its first file.
std::vector<Violation> CycleViolations(const SourceTree& tree);

// Violations known to be mended on another branch, each named by its file and the include as
// written. Remove an entry once its fix is merged: an entry that matches nothing is reported too.
struct TemporaryAllowance {
    RuleFamily family;
    std::string_view file;
    std::string_view included;
    std::string_view why;
};
extern const std::vector<TemporaryAllowance> kTemporaryAllowances;

// The violations that no allowance covers, plus one for each allowance of the family that matched
// none of them.
std::vector<Violation> Unexpected(const std::vector<Violation>& found, RuleFamily family);

// One "file:line: includes X: why" per line.
std::string Report(const std::vector<Violation>& violations);

}  // namespace nw::house
