#pragma once
// What one content folder has read so far: templates (read once, shared by every instance) and data
// assets, plus reading scene files. Shared by ContentLibrary, the scene builders it registers and the
// engine service that LoadAsset uses, so it outlives whichever of them goes first.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/detail/ReadForm.h"

namespace nw::detail {

class LibraryState {
public:
    LibraryState(std::filesystem::path root, const content::TypeRegistry& registry);

    const std::filesystem::path& root() const { return root_; }
    const content::TypeRegistry& registry() const { return registry_; }
    // The file as errors show it: relative to the root's parent ("content/scenes/sandbox.json").
    std::string DisplayName(const std::filesystem::path& file) const;

    // Where a file was named, for "not found" and cycle errors.
    struct Site {
        std::string file;
        std::string pointer;
    };
    // A template by its path relative to the root. An instance of a template that is still being read
    // is a cycle; a template reference to one is fine (it is complete before anything builds it).
    std::shared_ptr<const ContentTemplate> LoadTemplate(std::string_view path, const Site* site,
                                                        bool instance);

    SceneForm ReadScene(const std::filesystem::path& file);
    // The scene's "name", or the file's stem (and why) when the file cannot be read.
    struct SceneNameRead {
        std::string name;
        std::optional<content::ContentError> error;
    };
    SceneNameRead SceneName(const std::filesystem::path& file) const;

    // A data asset, read once per path.
    std::shared_ptr<const void> LoadAsset(std::string_view path, const std::type_info& type);
    // The checker's test of a file outside scenes/ and templates/: a valid data asset, whose top level
    // is an object naming its record "type".
    void CheckDataFile(const std::filesystem::path& file);

    // A content path a file names in an asset field, kept for the checker to open.
    struct AssetReference {
        std::string file;     // the file that names it, as errors show it
        std::string pointer;  // where in that file
        std::string path;
        const content::AssetKind* kind = nullptr;
    };
    // From now on, keep the asset references of what is read (the checker does; a game does not).
    void CollectAssetReferences() { collecting_ = true; }
    void NoteAssetReference(AssetReference reference) {
        if (collecting_) references_.push_back(std::move(reference));
    }
    const std::vector<AssetReference>& assetReferences() const { return references_; }
    // Opens what a reference names: a missing file, or one of another kind, is a ContentError of the
    // file and pointer that name it; a fault of the named file itself is that file's error.
    void CheckAssetReference(const AssetReference& reference);
    // A template file as the checker reads it (the cache is shared with the scenes it checks).
    std::shared_ptr<const ContentTemplate> CheckTemplateFile(const std::filesystem::path& file);

private:
    struct AssetEntry {
        const content::RecordInfo* type = nullptr;
        std::shared_ptr<const void> value;
    };

    void ReadTemplateFile(const std::filesystem::path& file, ContentTemplate& shell);
    std::shared_ptr<void> ReadAsset(const std::filesystem::path& file, const content::RecordInfo* expected);

    std::filesystem::path root_;
    const content::TypeRegistry& registry_;
    std::map<std::string, std::shared_ptr<ContentTemplate>, std::less<>> templates_;
    std::vector<std::string> loading_;  // templates being read, outermost first
    std::map<std::string, AssetEntry, std::less<>> assets_;
    bool collecting_ = false;
    std::vector<AssetReference> references_;
};

// A path relative to the content root, normalised ("templates/crate.json"); empty when it is absolute
// or leaves the root.
std::string NormalizeContentPath(std::string_view path);

}  // namespace nw::detail
