#pragma once
// Data assets that need checks of their own beyond their fields (controllers, clips, timelines):
// the names errors give for them, and reading one for the content checker.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace nw {

// A content path of the current engine's library as errors name it ("content/animators/door.json").
std::string ContentDisplayName(std::string_view path);

// The content folder that `file` lies in, given the name the checker shows for it
// ("content/animators/door.json" for ".../content/animators/door.json"). Throws ContentError when
// the two do not match.
std::filesystem::path ContentRootOf(const std::filesystem::path& file, const std::string& displayName);

// For a folder validator of the content checker: reads `file` as a T data asset through a scratch
// library on its content folder, then calls check(asset, displayName, contentRoot), which throws
// ContentError on a fault.
template <class T, class Check>
void CheckAssetFile(const std::filesystem::path& file, const std::string& displayName,
                    const content::TypeRegistry& types, Check&& check) {
    const std::filesystem::path root = ContentRootOf(file, displayName);
    Engine scratch;
    scratch.log.echoToStderr = false;
    content::ContentLibrary library(scratch, root, types);
    const std::shared_ptr<const T> asset = library.Asset<T>(file.lexically_relative(root).generic_string());
    check(asset, displayName, root);
}

}  // namespace nw
