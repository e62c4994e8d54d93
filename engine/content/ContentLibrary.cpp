/*
 * Binds a content folder to an engine through shared state, held both by the library object and by
 * a service on the engine. The free functions reach that state by way of the current engine, so
 * loading through them needs a library attached first. Registering scenes stores loaders that hold
 * the same state and a file path; the objects are built from a fresh read when a scene loads.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <map>

#include "engine/content/detail/LibraryState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceOrder.h"

namespace nw::content {

namespace fs = std::filesystem;

namespace {

// Keeps the library's state alive with the engine, and lets LoadAsset find it.
class ContentService final : public EngineService {
public:
    explicit ContentService(std::shared_ptr<detail::LibraryState> library) : state(std::move(library)) {}
    int order() const override { return service_order::kContent; }
    std::shared_ptr<detail::LibraryState> state;
};

std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no specified order. Sorting fixes which of two files claims a scene
    // name first, and the order of the registered names.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

}  // namespace nw::content

namespace nw::detail {

using content::ContentService;

// The result has lost its C++ type and callers cast it straight back, so `type` must be the typeid
// of the very type they cast to.
std::shared_ptr<const void> LoadAssetOf(LibraryState& state, std::string_view path,
                                        const std::type_info& type) {
    return state.LoadAsset(path, type);
}

const content::TypeRegistry* RegistryOf(const Engine& engine) {
    auto* service = engine.GetService<ContentService>();
    return service ? &service->state->registry() : nullptr;
}

bool HasCurrentLibrary() {
    Engine* engine = Engine::Current();
    return engine && engine->GetService<ContentService>() != nullptr;
}

// The error carries no file or pointer, so its text is the reason alone. The reference is to state
// the service shares; attaching another library to the engine makes later calls return the new
// state.
LibraryState& CurrentLibraryState() {
    Engine* engine = Engine::Current();
    auto* service = engine ? engine->GetService<ContentService>() : nullptr;
    if (!service) throw content::ContentError("", "", "no content library is attached to the current engine");
    return *service->state;
}

}  // namespace nw::detail

namespace nw::content {

ContentLibrary::ContentLibrary(Engine& engine, fs::path root, const TypeRegistry& types) : engine_(engine) {
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        throw ContentError(root.generic_string(), "", "content folder not found");
    types.Freeze();  // what is read from now on keeps pointers into it
    state_ = std::make_shared<detail::LibraryState>(std::move(root), types);
    // A second library on the same engine swaps the state inside the existing service. The earlier
    // library and the scene loaders it registered hold their own shared_ptr, so they go on reading
    // the earlier folder.
    if (auto* service = engine.GetService<ContentService>()) {
        service->state = state_;  // the newest library of an engine is the one LoadAsset reads
    } else {
        engine.AddService<ContentService>(state_);
    }
}

ContentLibrary::~ContentLibrary() = default;

const fs::path& ContentLibrary::root() const { return state_->root(); }

std::string ContentLibrary::DisplayName(const fs::path& file) const { return state_->DisplayName(file); }

void ContentLibrary::RegisterScenes() {
    // A fault in one scene file stops only that scene: it is logged here, and loading the scene
    // fails with it. A name two files claim loads neither, since which one was meant is unknown.
    std::map<std::string, fs::path> claimed;
    for (const fs::path& file : JsonFilesUnder(state_->root() / "scenes")) {
        // A failed read comes back in `error` beside a name instead of being thrown, so the loop
        // can still register the file and go on to the next.
        const detail::LibraryState::SceneNameRead read = state_->SceneName(file);
        if (read.error) engine_.log.Write(LogLevel::Error, read.error->what());
        const std::string& name = read.name;
        // The first file keeps the claim. If a.json, b.json and c.json all say "x", b and c are
        // each reported as clashing with a.
        if (auto it = claimed.find(name); it != claimed.end()) {
            const ContentError clash(
                state_->DisplayName(file), "/name",
                "scene name \"" + name + "\" is already used by " + state_->DisplayName(it->second));
            engine_.log.Write(LogLevel::Error, clash.what());
            engine_.scenes().RegisterScene(name, [clash](Engine&) { throw clash; });
            continue;
        }
        claimed[name] = file;
        // Both loaders capture the shared state and the path by value, never `this`, so they work
        // after the library object is gone.
        engine_.scenes().RegisterScene(
            name,
            [state = state_, file](Engine& engine) { detail::BuildScene(state->ReadScene(file), engine); },
            [state = state_, file](Engine&) {
                return detail::BuildSceneInSteps([state, file] { return state->ReadScene(file); });
            });
        // `claimed` starts empty on each call but sceneNames_ persists, so without this test
        // calling RegisterScenes again would list each name twice.
        if (std::find(sceneNames_.begin(), sceneNames_.end(), name) == sceneNames_.end())
            sceneNames_.push_back(name);
    }
}

void ContentLibrary::BuildSceneFile(const fs::path& file) {
    // A relative path is taken from the content root, not from the process's working directory.
    const fs::path path = file.is_absolute() ? file : state_->root() / file;
    detail::BuildScene(state_->ReadScene(path), engine_);
}

TemplateRef ContentLibrary::Template(std::string_view path) {
    return state_->LoadTemplate(path, nullptr, false);
}

bool HasLibrary() { return detail::HasCurrentLibrary(); }

TemplateRef LoadTemplate(std::string_view path) {
    return detail::CurrentLibraryState().LoadTemplate(path, nullptr, false);
}

std::string DisplayName(std::string_view path) {
    auto& library = detail::CurrentLibraryState();
    return library.DisplayName(library.root() / std::filesystem::path(path));
}

}  // namespace nw::content
