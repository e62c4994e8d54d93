/*
 * Walks the given folders for source files, sorts their paths, then reads each file line by line
 * for includes and resolves every name against the disk. Matching is textual: no preprocessor
 * runs, so includes under a false #if are listed too. ReadIncludes appends to the one list that
 * ScanSourceTree returns, so the order of the files decides the order of the includes.
 */
#include "tests/house/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace nw::house {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// The tree's file that `candidate` (relative to the root) names, or empty.
std::string InTree(const fs::path& root, const fs::path& candidate) {
    const fs::path normal = candidate.lexically_normal();
    // After normalising, a leading ".." remains only when the path climbs out of the root:
    // "game/../../x.h" becomes "../x.h" and is refused, while "game/world/../A.h" becomes
    // "game/A.h".
    if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") return {};
    std::error_code ec;
    return fs::is_regular_file(root / normal, ec) ? normal.generic_string() : std::string();
}

// Include lines of one file. Lines inside a block comment that started on an earlier line are
// skipped; a comment after the include's name does not matter.
void ReadIncludes(const fs::path& root, const std::string& file, std::vector<Include>& out) {
    // Anchored at the line's start, so an include behind "//" does not match. Being static, the
    // pattern is compiled once for all files.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(root / file);
    std::string text;
    bool inComment = false;
    for (int line = 1; std::getline(in, text); ++line) {
        if (inComment) {
            const auto end = text.find("*/");
            if (end == std::string::npos) continue;
            inComment = false;
            // Keeps what follows the comment's end, so an include on the same line is still found.
            text.erase(0, end + 2);
        }
        std::smatch match;
        if (std::regex_search(text, match, kInclude)) {
            Include include{file, line, match[2].str(), match[1].str() == "<", {}};
            include.resolved = InTree(root, include.spelled);
            // The root is tried first. "Door.h" written in game/world/Lock.h is not at the root,
            // so it is looked up beside that file and becomes "game/world/Door.h".
            if (include.resolved.empty() && !include.angled)
                include.resolved = InTree(root, fs::path(file).parent_path() / include.spelled);
            out.push_back(std::move(include));
            continue;
        }
        const auto open = text.rfind("/*");
        if (open != std::string::npos && text.find("*/", open) == std::string::npos &&
            text.rfind("//", open) == std::string::npos)
            inComment = true;
    }
}

}  // namespace

SourceTree ScanSourceTree(const fs::path& root, const std::vector<std::string>& folders) {
    SourceTree tree;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder))
            throw std::runtime_error("no folder " + (root / folder).string() + " to scan");
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                tree.files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no specified order; sorting makes the results the same on every
    // machine.
    std::sort(tree.files.begin(), tree.files.end());
    for (const std::string& file : tree.files) ReadIncludes(root, file, tree.includes);
    return tree;
}

}  // namespace nw::house
