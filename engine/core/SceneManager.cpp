#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace nw {

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::optional<SceneManager::Builder> SceneManager::Find(std::string_view name) const {
    if (auto it = builders_.find(name); it != builders_.end()) return it->second;
    if (resolver_) return resolver_(name);
    return std::nullopt;
}

bool SceneManager::HasScene(std::string_view name) const { return Find(name).has_value(); }

namespace {
void ReportLoadError(SceneManager& scenes, Engine& engine, const std::string& error) {
    Log::Error(error);
    if (scenes.onLoadError) {
        scenes.onLoadError(error);
    } else {
        engine.RequestQuit(1, error);
    }
}
}  // namespace

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name,
                                                                       std::function<void()> onComplete) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::move(name);
    op->onComplete_ = std::move(onComplete);
    if (!HasScene(op->sceneName_)) {
        op->failed_ = true;
        op->done_ = true;
        op->error_ = "Unknown scene \"" + op->sceneName_ + "\"";
        ReportLoadError(*this, engine_, op->error_);
        return op;
    }
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadScene(std::string name) {
    if (engine_.phase() != FramePhase::Idle) {
        // Objects must not vanish under a running update: apply at the end of this frame.
        auto op = std::const_pointer_cast<SceneLoadOperation>(LoadSceneAsync(std::move(name)));
        if (op->failed_) return false;
        op->stage_ = 1;
        return true;
    }
    auto builder = Find(name);
    std::string error;
    if (!builder) {
        ReportLoadError(*this, engine_, "Unknown scene \"" + name + "\"");
        return false;
    }
    if (!Replace(name, *builder, error)) {
        ReportLoadError(*this, engine_, error);
        return false;
    }
    return true;
}

bool SceneManager::Replace(const std::string& name, const Builder& builder, std::string& error) {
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

void SceneManager::Advance() {
    if (pending_.empty()) return;
    auto op = pending_.front();
    if (op->stage_ == 0) {
        op->stage_ = 1;
        op->progress_ = 0.5f;
        return;
    }
    pending_.erase(pending_.begin());
    auto builder = Find(op->sceneName_);
    std::string error;
    if (!builder) {
        error = "Unknown scene \"" + op->sceneName_ + "\"";
    } else {
        Replace(op->sceneName_, *builder, error);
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
}

}  // namespace nw
