#pragma once
// One content folder, bound to an engine:
//
//   content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
//   library.RegisterScenes();                      // scenes/**.json, loadable by name
//   engine.scenes().LoadScene("sandbox");
//   TemplateRef crate = library.Template("templates/crate.json");
//   Instantiate(*crate, nullptr, Vector3(0, 1, 0));
//   auto table = content::LoadAsset<UnitCoinTable>("story/coins.json");   // the current engine's library
//
// Templates and data assets are read once and shared; every instance of a template is an independent
// copy whose references point into that copy. Anything wrong with a file is a ContentError. The
// library attaches itself to the engine, so what it has read stays usable after the library object
// itself is gone.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/OperationRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/ObjectTemplate.h"

namespace nw {
class Engine;
}

namespace nw::detail {
class LibraryState;
std::shared_ptr<const void> LoadAssetOf(LibraryState& state, std::string_view path,
                                        const std::type_info& type);
LibraryState& CurrentLibraryState();
}  // namespace nw::detail

namespace nw::content {

class ContentLibrary {
public:
    // Throws ContentError when the folder does not exist. Freezes `types` (see TypeRegistry).
    ContentLibrary(Engine& engine, std::filesystem::path root,
                   const TypeRegistry& types = TypeRegistry::Program());
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& root() const;
    Engine& engine() const { return engine_; }

    // Registers every scene file (scenes/**.json) with the engine's scene manager under its "name"
    // (the file's stem by default). A scene file is read each time it loads. A file that cannot be
    // read, or a name two files claim, is logged as an error and fails only the load of that scene.
    void RegisterScenes();
    // Names registered by RegisterScenes, in file order.
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }

    // Builds a scene file's objects into the engine's current scene now, inside a creation batch.
    void BuildSceneFile(const std::filesystem::path& file);

    // A template by path relative to the root ("templates/crate.json").
    TemplateRef Template(std::string_view path);

    // A data asset whose top level is a registered record {"type": "UnitCoinTable", ...}, read once.
    template <class T>
    std::shared_ptr<const T> Asset(std::string_view path) {
        return std::static_pointer_cast<const T>(detail::LoadAssetOf(*state_, path, typeid(T)));
    }

    // The file as errors show it ("content/scenes/sandbox.json").
    std::string DisplayName(const std::filesystem::path& file) const;

private:
    Engine& engine_;
    std::shared_ptr<detail::LibraryState> state_;
    std::vector<std::string> sceneNames_;
};

// True when the current engine has a content library attached.
bool HasLibrary();
// The library attached to the current engine. Throws ContentError when it has none.
TemplateRef LoadTemplate(std::string_view path);
template <class T>
std::shared_ptr<const T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<const T>(
        detail::LoadAssetOf(detail::CurrentLibraryState(), path, typeid(T)));
}
// A content path of the current engine's library as errors show it ("levels/sandbox.json" →
// "content/levels/sandbox.json"). Throws ContentError when the engine has no library.
std::string DisplayName(std::string_view path);

}  // namespace nw::content
