#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/content/detail/LibraryState.h"
#include "engine/core/Engine.h"

namespace nw::content {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> AllJsonFiles(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Builds into a scratch engine inside a creation batch that never ends: destroying the engine removes
// the objects without any of them waking, so no game code runs.
template <class Fn>
void BuildInScratchEngine(Fn&& build) {
    Engine scratch;
    scratch.log.echoToStderr = false;  // the checker reports problems itself
    scratch.BeginCreation();
    build(scratch);
}

}  // namespace

std::vector<ContentError> CheckContent(const fs::path& root, const TypeRegistry& types) {
    std::vector<ContentError> errors;
    std::set<std::string> seen;
    const auto report = [&](const ContentError& e) {
        if (seen.insert(e.what()).second) errors.push_back(e);
    };
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        report(ContentError(root.generic_string(), "", "content folder not found"));
        return errors;
    }
    types.Freeze();
    auto state = std::make_shared<detail::LibraryState>(root, types);
    state->CollectAssetReferences();
    std::map<std::string, std::string> sceneNames;  // name -> file that claimed it
    Engine* const previous = Engine::Current();

    for (const fs::path& file : AllJsonFiles(state->root())) {
        const fs::path rel = file.lexically_relative(state->root());
        const std::string folder = rel.begin() == rel.end() ? "" : rel.begin()->generic_string();
        const std::string displayName = state->DisplayName(file);
        try {
            if (folder == "scenes" && std::distance(rel.begin(), rel.end()) > 1) {
                const detail::SceneForm scene = state->ReadScene(file);
                if (auto it = sceneNames.find(scene.name); it != sceneNames.end())
                    throw ContentError(displayName, "/name",
                                       "scene name \"" + scene.name + "\" is already used by " + it->second);
                sceneNames[scene.name] = displayName;
                BuildInScratchEngine([&](Engine& e) { detail::BuildScene(scene, e); });
            } else if (folder == "templates" && std::distance(rel.begin(), rel.end()) > 1) {
                const auto tmpl = state->CheckTemplateFile(file);
                BuildInScratchEngine([&](Engine& e) { tmpl->Build(e, nullptr); });
            } else {
                state->CheckDataFile(file);
                if (const auto* validator = types.FindValidator(rel)) (*validator)(file, displayName);
            }
        } catch (const ContentError& e) {
            report(e.file().empty() ? ContentError(displayName, e.pointer(), e.reason()) : e);
        } catch (const std::exception& e) {
            report(ContentError(displayName, "", std::string("unexpected failure: ") + e.what()));
        }
    }
    // Every asset path of every file read, once the files themselves are checked: a path that names
    // a missing file or one of another kind is its referrer's error.
    std::set<std::string> found;  // paths already found to be what their kind asks for
    for (const detail::LibraryState::AssetReference& reference : state->assetReferences()) {
        const std::string key = reference.path + '\n' + reference.kind->Key();
        if (found.count(key)) continue;
        try {
            state->CheckAssetReference(reference);
            found.insert(key);
        } catch (const ContentError& e) {
            report(e);
        } catch (const std::exception& e) {
            report(ContentError(reference.file, reference.pointer,
                                std::string("unexpected failure: ") + e.what()));
        }
    }
    // The scratch engines restored the current engine as they went; make sure of it.
    if (previous) previous->MakeCurrent();
    return errors;
}

void RegisterValidator(std::string folder, TypeRegistry::Validator validator, TypeRegistry& types) {
    types.SetValidator(std::move(folder), std::move(validator));
}

}  // namespace nw::content
