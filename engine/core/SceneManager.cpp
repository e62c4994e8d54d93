/*
 * Swaps the objects of one scene for those of another, either in a single call or over many frames
 * through a queue of operations. LoadScene outside a frame goes straight to Replace; other loads
 * of known scenes wait in pending_, and Advance moves only the front one. A staged load passes
 * through Begin, then repeated calls of Work, and ends in ReleaseHeldScene or Fail. The engine's
 * buildingScene_ is set only around calls that make objects for the held scene and must return to
 * 0 on every way out, exceptions included, or later objects would land in that scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace nw {

namespace {

// An asynchronous load of a scene that only builds in one go: a single step.
class WholeBuild final : public SceneBuild {
public:
    explicit WholeBuild(SceneManager::Builder builder) : builder_(std::move(builder)) {}
    // The whole scene is one step, so the load budget cannot cut it short. done_ is set after the
    // builder returns, so a builder that throws leaves progress at 0.
    bool Step(Engine& engine) override {
        Engine::CreationScope batch(engine);
        builder_(engine);
        done_ = true;
        return true;
    }
    float progress() const override { return done_ ? 1.0f : 0.0f; }

private:
    SceneManager::Builder builder_;
    bool done_ = false;
};

constexpr float kObjectsShare = 0.6f;  // of the progress, making the objects
constexpr float kLoadWorkEnd = 0.95f;  // then the load work; 1 only when done

// A handler replaces the quit instead of running before it, so with onLoadError set, what happens
// after a failed load is up to the handler.
void ReportLoadError(SceneManager& scenes, Engine& engine, const std::string& error) {
    Log::Error(error);
    if (scenes.onLoadError) {
        scenes.onLoadError(error);
    } else {
        engine.RequestQuit(1, error);
    }
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

// Registering a name again replaces its entry. The staged builder stays empty here, which Begin
// takes as a request for a WholeBuild.
void SceneManager::RegisterScene(std::string name, Builder builder) {
    entries_[std::move(name)] = {std::move(builder), {}};
}

void SceneManager::RegisterScene(std::string name, Builder builder, StagedBuilder staged) {
    entries_[std::move(name)] = {std::move(builder), std::move(staged)};
}

// Registered scenes win over the resolver. What the resolver finds is not stored, so it is asked
// again at each lookup. The entry is returned by value, so a builder may register scenes while it
// runs without pulling its own entry away.
std::optional<SceneManager::Entry> SceneManager::Find(std::string_view name) const {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    if (resolver_)
        if (auto builder = resolver_(name)) return Entry{std::move(*builder), {}};
    return std::nullopt;
}

bool SceneManager::HasScene(std::string_view name) const { return Find(name).has_value(); }

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name,
                                                                       std::function<void()> onComplete) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::move(name);
    op->onComplete_ = std::move(onComplete);
    // An unknown scene fails at once: the operation comes back already done, never joins the queue
    // and never runs onComplete. A known name is looked up again when its turn comes, since it may
    // no longer resolve by then.
    if (!HasScene(op->sceneName_)) {
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1;
        op->error_ = "Unknown scene \"" + op->sceneName_ + "\"";
        ReportLoadError(*this, engine_, op->error_);
        return op;
    }
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadScene(std::string name) {
    if (engine_.phase() != FramePhase::Idle) {
        // Objects must not vanish under a running update: apply at the end of the next frame.
        auto op = std::const_pointer_cast<SceneLoadOperation>(LoadSceneAsync(std::move(name)));
        // LoadSceneAsync has already reported this failure. The true returned below means only
        // that the load was accepted; a builder that throws later is reported from Advance.
        if (op->failed_) return false;
        op->immediate_ = true;
        return true;
    }
    auto entry = Find(name);
    std::string error;
    if (!entry) {
        ReportLoadError(*this, engine_, "Unknown scene \"" + name + "\"");
        return false;
    }
    if (!Replace(name, entry->builder, error)) {
        ReportLoadError(*this, engine_, error);
        return false;
    }
    return true;
}

bool SceneManager::Replace(const std::string& name, const Builder& builder, std::string& error) {
    // The old objects are destroyed and the destruction applied before the builder runs, so the
    // two scenes never exist side by side.
    for (GameObject* root : engine_.RootObjects(active_.handle)) engine_.Destroy(root);
    engine_.ApplyDestroys();
    active_ = {nextHandle_++, name};

    engine_.BeginCreation();
    bool ok = true;
    try {
        builder(engine_);
    } catch (const std::exception& e) {
        ok = false;
        error = "Scene \"" + name + "\" failed to load: " + e.what();
    }
    if (!ok) {
        // Nothing of a half-built scene may wake up.
        for (GameObject* root : engine_.RootObjects(active_.handle)) engine_.DestroyNow(*root);
    }
    engine_.EndCreation();
    return ok;
}

// Clears out the old scene and prepares the held one without making its objects in steps yet; Work
// does that. activeScene() gives the new name from here on, long before the scene is whole.
void SceneManager::Begin(SceneLoadOperation& op, const Entry& entry) {
    for (GameObject* root : engine_.RootObjects(active_.handle)) engine_.Destroy(root);
    engine_.ApplyDestroys();
    // Handles only count up. A first staged load makes 2 the active handle and 3 the held one,
    // leaving 4 for the next load.
    active_ = {nextHandle_++, op.sceneName_};
    // The scene is built under a handle of its own and joins the active one when whole, so objects the
    // survivors make meanwhile are neither held nor thrown away with it.
    building_ = nextHandle_++;
    engine_.heldScene_ = building_;
    workDone_.clear();
    workSeen_ = 0;
    objectsShare_ = 0;
    op.stage_ = SceneLoadOperation::Stage::Objects;
    engine_.buildingScene_ = building_;
    try {
        build_ = entry.staged ? entry.staged(engine_) : std::make_unique<WholeBuild>(entry.builder);
    } catch (...) {
        engine_.buildingScene_ = 0;
        throw;
    }
    engine_.buildingScene_ = 0;
}

// The held scene's next unfinished load work, in execution order; false when none is left.
bool SceneManager::NextLoadWork() {
    Component* next = nullptr;
    int remaining = 0;
    engine_.ForEachObject([&](const GameObject& go) {
        if (go.sceneHandle() != building_) return;
        for (const auto& c : go.components()) {
            if (!dynamic_cast<SceneLoadWork*>(c.get()) || c->IsMarkedForDestroy()) continue;
            // Finished work is remembered by serial, not by pointer, so the list stays valid if a
            // finished component is destroyed.
            if (std::find(workDone_.begin(), workDone_.end(), c->serial()) != workDone_.end()) continue;
            ++remaining;
            // The lowest execution order wins and the lower serial breaks a tie: of order 0 serial
            // 3, order -10 serial 7 and order -10 serial 5, the last is picked.
            if (!next || c->type().executionOrder < next->type().executionOrder ||
                (c->type().executionOrder == next->type().executionOrder && c->serial() < next->serial()))
                next = c.get();
        }
    });
    // The largest total seen so far: with 1 finished and 3 remaining it becomes 4, and it stays 4
    // if one of those is destroyed before its turn.
    workSeen_ = std::max(workSeen_, static_cast<int>(workDone_.size()) + remaining);
    if (!next) return false;
    engine_.buildingScene_ = building_;
    bool finished = false;
    try {
        Engine::CreationScope batch(engine_);
        finished = dynamic_cast<SceneLoadWork*>(next)->ContinueSceneLoad();
    } catch (...) {
        engine_.buildingScene_ = 0;
        throw;
    }
    engine_.buildingScene_ = 0;
    if (finished) workDone_.push_back(next->serial());
    return true;
}

bool SceneManager::Work(SceneLoadOperation& op) {
    using SteadyClock = std::chrono::steady_clock;
    const auto started = SteadyClock::now();
    const auto budget = std::chrono::duration<double, std::milli>(loadBudget.milliseconds);
    int steps = 0;
    // A step limit, when set, replaces the clock. Either is checked only between steps, so a 20 ms
    // step under an 8 ms budget runs to its end and then stops the pass.
    const auto spent = [&] {
        if (op.immediate_) return false;
        if (loadBudget.maxSteps > 0) return steps >= loadBudget.maxSteps;
        return SteadyClock::now() - started >= budget;
    };
    while (!spent()) {
        ++steps;
        if (op.stage_ == SceneLoadOperation::Stage::Objects) {
            engine_.buildingScene_ = building_;
            bool whole = false;
            try {
                whole = build_->Step(engine_);
            } catch (...) {
                engine_.buildingScene_ = 0;
                throw;
            }
            engine_.buildingScene_ = 0;
            objectsShare_ = std::clamp(build_->progress(), 0.0f, 1.0f);
            // Half the objects made gives 0.6 * 0.5 = 0.3. The max keeps progress from falling if
            // a build reports less than before.
            op.progress_ = std::max(op.progress_, kObjectsShare * objectsShare_);
            // With budget left, the loop goes on to the load work in this same call.
            if (whole) {
                build_.reset();
                op.stage_ = SceneLoadOperation::Stage::LoadWork;
                op.progress_ = std::max(op.progress_, kObjectsShare);
            }
            continue;
        }
        const std::size_t doneBefore = workDone_.size();
        // This is the only successful end of a load; a scene without load work gets here on the
        // first try.
        if (!NextLoadWork()) return true;
        if (workDone_.size() != doneBefore && workSeen_ > 0) {
            const float share = static_cast<float>(workDone_.size()) / static_cast<float>(workSeen_);
            // One of two finished gives 0.6 + 0.35 * 0.5 = 0.775. If that work added three more
            // components, two of five would give 0.74, and the max holds 0.775.
            op.progress_ = std::max(op.progress_, kObjectsShare + (kLoadWorkEnd - kObjectsShare) * share);
        } else if (workDone_.size() == doneBefore) {
            break;  // waiting on a worker thread: try again next frame
        }
    }
    return false;
}

// Expects the operation to be out of pending_ already. The held scene is dropped and the operation
// filled in before the report, so a handler sees a finished load and may ask for another. The old
// scene is not brought back.
void SceneManager::Fail(SceneLoadOperation& op, const std::string& error) {
    build_.reset();
    engine_.buildingScene_ = 0;
    engine_.DropHeldScene();
    building_ = 0;
    op.progress_ = 1;
    op.done_ = true;
    op.failed_ = true;
    op.error_ = error;
    ReportLoadError(*this, engine_, error);
}

void SceneManager::Advance() {
    if (pending_.empty()) return;
    // A shared copy, so the operation outlives its removal from the queue below even when the
    // caller kept no pointer to it.
    auto op = pending_.front();
    if (op->immediate_) {
        // The first call only marks the operation. Asked for in frame 10, it is passed over at the
        // end of frame 10 and built at the end of frame 11.
        if (!op->skippedFrame_) {
            op->skippedFrame_ = true;
            return;
        }
        pending_.erase(pending_.begin());
        auto entry = Find(op->sceneName_);
        std::string error;
        if (!entry) {
            error = "Unknown scene \"" + op->sceneName_ + "\"";
        } else {
            // The result is not needed, because a failed Replace always leaves a non-empty error.
            Replace(op->sceneName_, entry->builder, error);
        }
        op->progress_ = 1;
        op->done_ = true;
        if (!error.empty()) {
            op->failed_ = true;
            op->error_ = error;
            ReportLoadError(*this, engine_, error);
            return;
        }
        if (op->onComplete_) op->onComplete_();
        return;
    }

    bool finished = false;
    try {
        if (op->stage_ == SceneLoadOperation::Stage::Waiting) {
            // The frame it was asked in ends as it began, so whatever covers the old scene gets a
            // frame to show.
            if (!op->skippedFrame_) {
                op->skippedFrame_ = true;
                return;
            }
            auto entry = Find(op->sceneName_);
            if (!entry) {
                pending_.erase(pending_.begin());
                op->progress_ = 1;
                op->done_ = op->failed_ = true;
                op->error_ = "Unknown scene \"" + op->sceneName_ + "\"";
                ReportLoadError(*this, engine_, op->error_);
                return;
            }
            Begin(*op, *entry);
        }
        // A load that Begin has just set up gets its first steps in the same call.
        finished = Work(*op);
    } catch (const std::exception& e) {
        pending_.erase(pending_.begin());
        Fail(*op, "Scene \"" + op->sceneName_ + "\" failed to load: " + e.what());
        return;
    }
    if (!finished) return;
    // Removed before anything wakes, so the new scene's objects see isLoading() false unless
    // further loads are queued, and a load they ask for queues normally.
    pending_.erase(pending_.begin());
    engine_.ReleaseHeldScene(active_.handle);
    building_ = 0;
    op->progress_ = 1;
    op->done_ = true;
    // Runs last, when the scene is awake and the operation reads as done, so the callback may
    // start the next load.
    if (op->onComplete_) op->onComplete_();
}

}  // namespace nw
