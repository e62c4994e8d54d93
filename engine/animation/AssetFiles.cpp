#include "engine/animation/AssetFiles.h"

// The library's own naming of files, so errors about these assets read like every other content error.
#include "engine/content/detail/LibraryState.h"

namespace nw {

namespace fs = std::filesystem;

std::string ContentDisplayName(std::string_view path) {
    if (!content::HasLibrary()) return std::string(path);
    const auto& state = detail::CurrentLibraryState();
    return state.DisplayName(state.root() / fs::path(path));
}

fs::path ContentRootOf(const fs::path& file, const std::string& displayName) {
    const fs::path shown(displayName);
    const auto parts = static_cast<std::size_t>(std::distance(shown.begin(), shown.end()));
    fs::path root = fs::absolute(file).lexically_normal();
    for (std::size_t i = 1; i < parts; ++i) root = root.parent_path();
    if (parts < 2 || root.filename() != *shown.begin())
        throw content::ContentError(displayName, "", "cannot tell which content folder holds this file");
    return root;
}

}  // namespace nw
