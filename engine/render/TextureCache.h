#pragma once
// Generated textures never change for the same recipe, yet some take tens of milliseconds to make, so
// they are kept: in memory for the process, and on disk in the user's cache folder across runs
// ($NIGHTWARD_CACHE_DIR, else $XDG_CACHE_HOME/nightward, else ~/.cache/nightward, read at each miss so
// tests can point it elsewhere). A recipe is a text naming the generator, its version and every
// parameter; the file name is its hash and the file repeats it, so a changed recipe never reads another
// one's pixels. A file that does not read back whole and intact is logged and made again; files are
// written under a temporary name and renamed into place, so a reader never sees half of one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Texture.h"

namespace nw {

class TextureCache {
public:
    struct Stats {
        int memoryHits = 0;
        int diskHits = 0;
        int generated = 0;
        int rejectedFiles = 0;  // damaged, truncated or foreign files that were ignored
    };

    // The process's cache.
    static TextureCache& Shared();
    // Empty when no folder can be found (no HOME); then only the memory cache is used.
    static std::filesystem::path Folder();
    // Where a recipe's file lives in `folder`.
    static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& recipe);

    // A texture of its own for the caller (edits do not reach the cache), made by `generate` only when
    // neither memory nor disk has the recipe.
    std::shared_ptr<Texture> Get(const std::string& recipe,
                                 const std::function<std::shared_ptr<Texture>()>& generate);

    // Forgets what is held in memory (the files stay); for tests and tools.
    void ClearMemory();
    Stats stats() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> memory_;
    Stats stats_;
};

}  // namespace nw
