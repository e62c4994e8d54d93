#pragma once
// The engine: all state of one running game (objects, scenes, time, random, log, services).
// Static-looking access (Time, Random, Log, Instantiate, Destroy, FindObjectsOfType) reads the current
// engine, which is the most recently constructed live one. Tests build a fresh engine each.
//
// A frame (RunFrame):
//   1. input services                      5. late updates, then services' late update
//   2. fixed steps (services)              6. render services
//   3. first frames (Start) of components  7. end-of-frame sequences, services' end of frame,
//      enabled since the last frame           destruction applied, scene loads advanced
//   4. updates, sequences, services' update
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nw {

struct EngineOptions {
    double fixedFrameDelta = 1.0 / 60.0;  // the step of Step() (headless runs and tests)
    std::uint64_t seed = 0x6e6967687477ULL;
    // Generators the game seeds afresh on every call (Random::FreshSeed) take their seeds from the
    // system's entropy in an ordinary windowed run, so each run differs. A run that must repeat
    // (tests, headless runs, a recorded or seeded run) draws them from a source of their own seeded
    // with `seed`, apart from the shared source, so a recording replays to the same end.
    bool repeatableFreshSeeds = true;
};

enum class FramePhase { Idle, Input, FixedStep, Start, Update, LateUpdate, Render, EndOfFrame };

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    void MakeCurrent();

    // State everyone reads. Declared first so they outlive the objects.
    EngineOptions options;
    LogHub log;
    Clock clock;
    RandomSource random;
    // Where Random::FreshSeed draws from when options.repeatableFreshSeeds is set.
    RandomSource freshSeeds;
    ObjectRegistry registry;

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt);
    // A game object, or a single component (not a transform). Applied at the end of the frame,
    // or at the end of the first frame at least `delay` seconds of game time later.
    void Destroy(Object* target, double delay = 0);
    void DontDestroyOnLoad(GameObject& object);
    std::size_t objectCount() const { return liveObjects_; }

    // A creation batch defers Awake/OnEnable of new components until the outermost batch ends, then
    // runs them in execution order. Instantiate and scene building use one.
    void BeginCreation() { ++creationDepth_; }
    void EndCreation();
    struct CreationScope {
        explicit CreationScope(Engine& e) : engine(e) { engine.BeginCreation(); }
        ~CreationScope() { engine.EndCreation(); }
        Engine& engine;
    };

    // Queries. Objects are visited in creation order.
    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go || go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
            for (const auto& c : go->components())
                if (!c->destroyQueued_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (!go || go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Root objects of a scene (creation order).
    std::vector<GameObject*> RootObjects(int sceneHandle) const;
    // Every live object, active or not, in creation order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const auto& go : objects_)
            if (go) fn(static_cast<const GameObject&>(*go));
    }

    // Frames.
    void RunFrame(double unscaledDelta);
    void Step() { RunFrame(options.fixedFrameDelta); }
    void RunFrames(int count) {
        for (int i = 0; i < count && !quitRequested_; ++i) Step();
    }
    FramePhase phase() const { return phase_; }

    // Services, one of each type, run by their order (engine/core/ServiceOrder.h) in each hook of the
    // frame whatever order they were added in. One added during a frame joins when the frame ends.
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        AddService(std::type_index(typeid(T)), std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        auto it = serviceByType_.find(std::type_index(typeid(T)));
        return it == serviceByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void AddService(std::type_index type, std::unique_ptr<EngineService> service);
    // The services in the order they run (those waiting for the frame to end not yet among them).
    std::vector<const EngineService*> services() const;

    SequenceScheduler& sequences() { return sequences_; }
    SceneManager& scenes() { return scenes_; }

    void RequestQuit(int exitCode = 0, std::string reason = {});
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    const std::string& quitReason() const { return quitReason_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    // Lifecycle plumbing.
    void OnComponentAdded(Component& c);
    void WakeAndEnable(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void RefreshActive(GameObject& root, bool parentActive);
    void SetActiveInHierarchy(GameObject& go, bool active);
    void RunStartPhase();
    // A scene being built asynchronously is held: its components neither wake nor run until it is
    // whole (ReleaseHeldScene) or is thrown away (DropHeldScene).
    bool IsHeld(const Component& c) const { return heldScene_ != 0 && c.owner_->scene_ == heldScene_; }
    void Hold(Component& c);
    void ReleaseHeldScene(int intoScene);
    void DropHeldScene();
    void MergePendingUpdates();
    void RunUpdatePhase(bool late);
    void ApplyDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CompactUpdateList();
    void DestroyAll();
    void MarkForDestroy(GameObject& go);
    void ForgetQueued(Component& c);

    static Engine* current_;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where destroyed
    std::size_t liveObjects_ = 0;
    std::size_t deadSlots_ = 0;
    std::uint64_t nextSerial_ = 1;

    std::vector<Component*> updateList_;  // started components, by execution order then serial
    std::size_t updateTombstones_ = 0;
    std::vector<Component*> pendingUpdate_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    int creationDepth_ = 0;
    int buildingScene_ = 0;  // what new objects belong to while a builder runs, 0 otherwise
    int heldScene_ = 0;
    std::vector<Component*> heldAwake_;

    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;

    void InsertService(std::unique_ptr<EngineService> service);

    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<std::unique_ptr<EngineService>> pendingServices_;
    std::unordered_map<std::type_index, EngineService*> serviceByType_;

    SequenceScheduler sequences_{*this};
    SceneManager scenes_{*this};
    FramePhase phase_ = FramePhase::Idle;

    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::string quitReason_;
};

// The game's static-style calls, on the current engine.
inline GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr,
                               std::optional<Vector3> position = std::nullopt,
                               std::optional<Quaternion> rotation = std::nullopt) {
    return Engine::Current()->Instantiate(tmpl, parent, position, rotation);
}
inline void Destroy(Object* target, double delay = 0) { Engine::Current()->Destroy(target, delay); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current()->DontDestroyOnLoad(object); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace nw
