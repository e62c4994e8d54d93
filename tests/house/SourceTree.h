#pragma once
// The include lines of the product's sources, read from the tree itself:
//
//   SourceTree tree = ScanSourceTree(NIGHTWARD_SOURCE_DIR, {"engine", "game", "tools", "app"});
//   for (const Include& include : tree.includes) ...   // include.file:include.line names include.spelled
//
// Paths are relative to the root with forward slashes. An include resolves to a file of the tree the
// way the build finds it: from the root (the one include folder), or, for a quoted name, beside the
// including file.
#include <filesystem>
#include <string>
#include <vector>

namespace nw::house {

struct Include {
    std::string file;  // the including file: "engine/input/InputService.cpp"
    int line = 0;
    std::string spelled;   // as written between the quotes or the angle brackets
    bool angled = false;   // <...> rather than "..."
    std::string resolved;  // the tree's file it names; empty for a library's or the system's header
};

struct SourceTree {
    std::vector<std::string> files;  // every source scanned, sorted
    std::vector<Include> includes;   // by file, then by line
};

// Every .h, .hpp, .cpp and .inl file under the given folders of root. Throws std::runtime_error when
// one of the folders is missing, so a wrong root cannot pass as a clean tree.
SourceTree ScanSourceTree(const std::filesystem::path& root, const std::vector<std::string>& folders);

}  // namespace nw::house
