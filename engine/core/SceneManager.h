#pragma once
// Scenes by name. A load replaces the current scene's objects (objects marked to survive stay) and
// spans frames: requested in frame N, the old objects go and the new ones are created at the end of
// frame N+1, then the completion callback runs; the new objects' first frames come in frame N+2.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

class Engine;

struct Scene {
    int handle = 0;  // 0 is the scene of objects that survive loads
    std::string name;
};

class SceneLoadOperation {
public:
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    float progress() const { return progress_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::function<void()> onComplete_;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
public:
    // Builds a scene's objects; runs inside a creation batch. Throws on a broken scene.
    using Builder = std::function<void(Engine&)>;
    // Finds scenes not registered by name (the content folder's scene files).
    using Resolver = std::function<std::optional<Builder>(std::string_view name)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void RegisterScene(std::string name, Builder builder);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool HasScene(std::string_view name) const;

    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string name,
                                                             std::function<void()> onComplete = {});
    // Loads at once; false (and an error in the log) when the scene is unknown or broken.
    bool LoadScene(std::string name);

    const Scene& activeScene() const { return active_; }
    bool isLoading() const { return !pending_.empty(); }
    // What the engine does when a scene fails to build; by default the engine is asked to quit
    // with exit code 1, since a half-built scene must not be played.
    std::function<void(const std::string& error)> onLoadError;

    // Called by the engine at the end of each frame.
    void Advance();

private:
    std::optional<Builder> Find(std::string_view name) const;
    bool Replace(const std::string& name, const Builder& builder, std::string& error);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    Resolver resolver_;
    Scene active_{1, ""};
    int nextHandle_ = 2;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
};

}  // namespace nw
