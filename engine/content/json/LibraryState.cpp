// A content folder's root, and content paths and file names as errors show them.
#include "engine/content/detail/LibraryState.h"

namespace nw::detail {

namespace fs = std::filesystem;

// Brings a path to one spelling relative to the content folder, or returns an empty string for one
// that is empty, absolute or leads outside: "a/./b/../c.json" becomes "a/c.json", while
// "a/../../b" becomes "../b" and is refused.
std::string NormalizeContentPath(std::string_view path) {
    if (path.empty()) return {};
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return {};
    const fs::path normal = p.lexically_normal();
    const std::string s = normal.generic_string();
    if (s.empty() || s == "." || s == ".." || s.rfind("../", 0) == 0) return {};
    return s;
}

LibraryState::LibraryState(fs::path root, const content::TypeRegistry& registry) : registry_(registry) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    root_ = (ec ? root : absolute).lexically_normal();
    // A root written with a trailing separator has an empty file name; dropping it makes
    // root_.parent_path() in DisplayName the folder above the root, not the root itself.
    if (root_.has_parent_path() && root_.filename().empty()) root_ = root_.parent_path();
}

std::string LibraryState::DisplayName(const fs::path& file) const {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    const fs::path rel = absolute.lexically_normal().lexically_relative(root_.parent_path());
    const std::string s = rel.generic_string();
    if (s.empty() || s.rfind("..", 0) == 0) return file.generic_string();
    return s;
}

}  // namespace nw::detail
