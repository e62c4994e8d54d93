#pragma once
// Scenes by name. A load replaces the current scene's objects (objects marked to survive stay).
//
// LoadScene builds the new scene at once; called during a frame it applies at the end of the next one.
//
// LoadSceneAsync spreads the work over frames. Asked for in frame N, the old scene's objects go at the
// end of frame N+1; from then on, at the end of each frame, the loader works for at most `loadBudget` (8 ms
// by default): first it makes the scene's objects a step at a time (a content scene: a root with its subtree
// per step), then it lets the scene's SceneLoadWork components finish (the level is built, the navigation
// mesh baked on a worker thread). Meanwhile the surviving objects keep running every frame (the loading
// screen) and nothing of the new scene wakes: no Awake, OnEnable, Start or Update of it until it is whole.
// Then all of it wakes in one batch, in execution order, the operation is done and the completion callback
// runs, once; the new scene's first frame is the next one.
//
// progress() rises with the work: up to 0.6 while objects are made, to 0.95 as the load work finishes,
// and 1 exactly once, when the operation is done. A scene that fails to build part-way is removed
// whole (none of it ever woke), the error goes to the log and to onLoadError, and the operation is done
// with failed() true; the completion callback does not run. Loads asked for while one runs follow it
// in turn.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneBuild.h"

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
    enum class Stage { Waiting, Objects, LoadWork };
    std::string sceneName_;
    std::function<void()> onComplete_;
    Stage stage_ = Stage::Waiting;
    bool immediate_ = false;  // LoadScene during a frame: whole, at the end of the next frame
    bool skippedFrame_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager {
public:
    // Builds a scene's objects; runs inside a creation batch. Throws on a broken scene.
    using Builder = std::function<void(Engine&)>;
    // Starts a build of a scene in steps (see SceneBuild).
    using StagedBuilder = std::function<std::unique_ptr<SceneBuild>(Engine&)>;
    // Finds scenes not registered by name (the content folder's scene files).
    using Resolver = std::function<std::optional<Builder>(std::string_view name)>;

    // How much of a frame an asynchronous load may take: it stops once `milliseconds` have gone or,
    // when `maxSteps` is above 0, after that many steps (tests use steps, so loads are exact).
    struct LoadBudget {
        double milliseconds = 8;
        int maxSteps = 0;
    };
    LoadBudget loadBudget;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // A scene built in one go; an asynchronous load runs it as a single step.
    void RegisterScene(std::string name, Builder builder);
    // A scene that can also be built in steps; `builder` is what LoadScene uses.
    void RegisterScene(std::string name, Builder builder, StagedBuilder staged);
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
    struct Entry {
        Builder builder;
        StagedBuilder staged;
    };
    std::optional<Entry> Find(std::string_view name) const;
    bool Replace(const std::string& name, const Builder& builder, std::string& error);
    void Begin(SceneLoadOperation& op, const Entry& entry);
    // Runs the front load within the budget; true when it finished (done or failed).
    bool Work(SceneLoadOperation& op);
    bool NextLoadWork();
    void Fail(SceneLoadOperation& op, const std::string& error);

    Engine& engine_;
    std::map<std::string, Entry, std::less<>> entries_;
    Resolver resolver_;
    Scene active_{1, ""};
    int nextHandle_ = 2;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;

    // The load under way.
    int building_ = 0;  // the held scene's handle
    std::unique_ptr<SceneBuild> build_;
    std::vector<std::uint64_t> workDone_;  // serials of the SceneLoadWork components that finished
    int workSeen_ = 0;
    float objectsShare_ = 0;
};

}  // namespace nw
