/*
 * Owns the game objects and services and drives them through each frame. A new component waits in
 * pendingAwake_ or heldAwake_ when a batch or held scene delays it, then passes through
 * startQueue_ and pendingUpdate_ into updateList_, which stays sorted by execution order. A flag
 * or index on the component records each place it is in, so it is not queued twice and can be
 * taken out before it is freed. Destroy only marks and queues; ApplyDestroys does the removal at
 * the end of RunFrame, after the frame's callbacks.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace nw {

Engine* Engine::current_ = nullptr;

namespace {
std::uint32_t engineCount = 0;

// Execution order first, then creation order.
bool ExecutesBefore(const Component* a, const Component* b) {
    // Serials settle equal orders: with orders 5, 0, 0 and serials 1, 2, 3 the components run as
    // 2, 3, 1.
    const int oa = a->type().executionOrder, ob = b->type().executionOrder;
    if (oa != ob) return oa < ob;
    return a->serial() < b->serial();
}

// Lifecycle callbacks run through here, so one that throws is logged under its component's name
// and the loop around it goes on to the next component.
template <class Fn>
void Guarded(Component& c, const char* what, Fn&& fn) {
    // Per-frame code should not throw; if it does, the failure stays with that component.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + c.DebugName() + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + c.DebugName() + " threw an unknown exception");
    }
}
}  // namespace

// The engine's number goes into the upper 16 bits of the value given to its registry: 0x10000 for
// the first engine, 0x20000 for the second. The new engine becomes the current one and remembers
// which it replaced.
Engine::Engine(EngineOptions opts)
    : options(opts),
      random(opts.seed),
      freshSeeds(opts.seed ^ 0x9e3779b97f4a7c15ULL),
      registry((++engineCount & 0xffffu) << 16) {
    previous_ = current_;
    MakeCurrent();
}

Engine::~Engine() {
    // Callbacks run by DestroyAll may ask for the current engine, so it must be this one. The
    // services are cleared only afterwards, because DestroyNow still tells them of each object
    // that goes.
    MakeCurrent();
    DestroyAll();
    services_.clear();
    pendingServices_.clear();
    serviceByType_.clear();
    // Hands the role back to the engine that was current when this one was made; that engine must
    // still exist here.
    current_ = (previous_ && previous_ != this) ? previous_ : nullptr;
    ObjectRegistry::current = current_ ? &current_->registry : nullptr;
}

void Engine::MakeCurrent() {
    current_ = this;
    ObjectRegistry::current = &registry;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    registry.Register(go);
    go.slot_ = objects_.size();
    // While a scene is being built, what its builder makes belongs to it and sleeps until it is whole.
    go.scene_ = buildingScene_ != 0 ? buildingScene_ : scenes_.activeScene().handle;
    objects_.push_back(std::move(owned));
    ++liveObjects_;

    auto transform = std::make_unique<Transform>();
    // Taken before the move on the next line empties the unique_ptr.
    go.transform_ = transform.get();
    go.AddComponent(std::move(transform), TypeOf<Transform>());
    if (parent) go.transform_->SetParent(parent, false);
    return go;
}

GameObject& Engine::Instantiate(const ObjectTemplate& tmpl, Transform* parent,
                                std::optional<Vector3> position, std::optional<Quaternion> rotation) {
    // The batch stays open until this function returns, so the position and rotation are in place
    // before any Awake of the new objects runs.
    CreationScope batch(*this);
    GameObject& root = tmpl.Build(*this, parent);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    return root;
}

// Marks the target now and leaves the removal to ApplyDestroys, so pointers to it held by running
// code stay valid for the rest of the frame. The queues hold ids, which can be looked up again
// after the target has gone some other way.
void Engine::Destroy(Object* target, double delay) {
    if (!IsAlive(target)) return;
    if (delay > 0) {
        // A delayed target is not marked and goes on living until it is due. The delay counts in
        // clock.time, so a time scale of zero holds it up.
        delayedDestroys_.push_back({target->Id(), clock.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroyQueued_) return;
        MarkForDestroy(*go);
        destroyQueue_.push_back(go->Id());
        return;
    }
    // Whatever is not a GameObject is taken to be a Component, without a check.
    auto* c = static_cast<Component*>(target);
    if (dynamic_cast<Transform*>(c)) {
        Log::Warning("The transform of " + c->gameObject().name() +
                     " cannot be destroyed; destroy the object");
        return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(c->Id());
}

// Marks the whole subtree, so that from this moment the find functions pass over the objects and
// the update loop over their components.
void Engine::MarkForDestroy(GameObject& go) {
    go.destroyQueued_ = true;
    for (auto& c : go.components_) c->destroyQueued_ = true;
    for (Transform* child : go.transform_->children_) MarkForDestroy(child->gameObject());
}

// It is the root of the hierarchy that moves to scene 0, not just the object given. Children keep
// their old scene number; RootObjects looks at parentless objects only.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().scene_ = 0; }

std::vector<GameObject*> Engine::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> roots;
    // Slots of destroyed objects stay null until ApplyDestroys closes the gaps, hence the test of
    // go here and in the find functions.
    for (const auto& go : objects_)
        if (go && !go->transform_->parent_ && go->scene_ == sceneHandle) roots.push_back(go.get());
    return roots;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& go : objects_)
        if (go && !go->destroyQueued_ && go->activeInHierarchy_ && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (go && !go->destroyQueued_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->destroyQueued_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::OnComponentAdded(Component& c) {
    // A component of a held scene waits for that scene, one made inside a creation batch waits for
    // the end of the batch, and any other wakes at once if its object is active. On an inactive
    // object it wakes when SetActiveInHierarchy reaches it.
    if (!c.type_->receivesLifecycle) return;
    if (IsHeld(c)) {
        Hold(c);
        return;
    }
    if (creationDepth_ > 0) {
        if (!c.queuedForAwake_) {
            c.queuedForAwake_ = true;
            pendingAwake_.push_back(&c);
        }
        return;
    }
    if (c.owner_->activeInHierarchy_) WakeAndEnable(c);
}

void Engine::WakeAndEnable(Component& c) {
    if (!c.awake_) {
        // Set before the call, so that an Awake which switches its own object off and on does not
        // wake the component a second time.
        c.awake_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // A doomed object (a duplicate that destroyed itself in its creation step) goes no further.
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyQueued_) Enable(c);
}

// A component that has not started goes to the start queue; one that has goes straight back
// towards the update list. Both are queued before OnEnable runs, and the queues check the state
// again later, so an OnEnable that disables the component does no harm.
void Engine::Enable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    if (!c.started_) {
        if (!c.queuedForStart_) {
            c.queuedForStart_ = true;
            startQueue_.push_back(&c);
        }
    } else if (c.updateIndex_ < 0 && !c.queuedForUpdate_) {
        c.queuedForUpdate_ = true;
        pendingUpdate_.push_back(&c);
    }
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::Disable(Component& c) {
    // OnDisable runs only to match an OnEnable, so calling this for a component that never woke or
    // is already disabled does nothing.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    if (c.updateIndex_ >= 0) {
        // The slot is emptied, not erased, because RunUpdatePhase may be walking the list by
        // index. An entry in startQueue_ or pendingUpdate_ stays and is skipped there while
        // enableCalled_ is false.
        updateList_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        ++updateTombstones_;
    }
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::RefreshActive(GameObject& go, bool parentActive) {
    const bool active = parentActive && go.activeSelf_;
    // Only a real change goes further down; a child switched off by itself stays inactive when its
    // parent becomes active, and its subtree is left alone.
    if (active != go.activeInHierarchy_) SetActiveInHierarchy(go, active);
}

void Engine::SetActiveInHierarchy(GameObject& go, bool active) {
    // Set before any callback, so that callbacks see the new state.
    go.activeInHierarchy_ = active;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!c.type_->receivesLifecycle) continue;
        if (active) {
            if (!go.activeInHierarchy_) break;  // a callback deactivated it again
            if (!c.awake_ && IsHeld(c)) {
                Hold(c);
            } else if (creationDepth_ > 0 && !c.awake_) {
                if (!c.queuedForAwake_) {
                    c.queuedForAwake_ = true;
                    pendingAwake_.push_back(&c);
                }
            } else {
                WakeAndEnable(c);
            }
        } else {
            Disable(c);
            sequences_.StopAll(c);
        }
    }
    // A copy, because callbacks may add or move children while it is walked.
    const auto children = go.transform_->children_;
    for (Transform* child : children) {
        GameObject& cg = child->gameObject();
        if (child->parent_ != go.transform_) continue;  // moved away by a callback
        // Passes the object's present state rather than the argument, since a callback may have
        // switched it back meanwhile.
        RefreshActive(cg, go.activeInHierarchy_);
    }
}

void Engine::EndCreation() {
    // Only the end of the outermost batch wakes anything; inner batches add to the same list.
    if (--creationDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        // The list is moved out first, so objects made by an Awake fill a fresh list instead of
        // changing the one being walked.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        std::stable_sort(batch.begin(), batch.end(), ExecutesBefore);
        for (Component* c : batch) {
            if (!c->queuedForAwake_) continue;  // destroyed while pending
            if (IsHeld(*c)) {
                heldAwake_.push_back(c);  // still queued: it wakes with the rest of its scene
                continue;
            }
            c->queuedForAwake_ = false;
            // A component whose object is inactive simply leaves the queue; activation wakes it
            // later.
            if (c->owner_->activeInHierarchy_) WakeAndEnable(*c);
        }
    }
}

void Engine::Hold(Component& c) {
    // The flag covers pendingAwake_ and heldAwake_ alike, so a component already waiting in either
    // is not added again.
    if (c.queuedForAwake_) return;
    c.queuedForAwake_ = true;
    heldAwake_.push_back(&c);
}

void Engine::ReleaseHeldScene(int intoScene) {
    // The objects move to their scene before anything wakes, so each Awake already finds its
    // object in the scene it belongs to.
    for (const auto& go : objects_)
        if (go && go->scene_ == heldScene_) go->scene_ = intoScene;
    heldScene_ = 0;
    // One batch, in execution order, as if the whole scene had been made at once.
    BeginCreation();
    // The components still have queuedForAwake_ set from Hold, as EndCreation requires; it would
    // skip them otherwise.
    pendingAwake_.insert(pendingAwake_.end(), heldAwake_.begin(), heldAwake_.end());
    heldAwake_.clear();
    EndCreation();
}

void Engine::DropHeldScene() {
    // Nothing of it ever woke, so nothing of it is told it goes; emptied first, the list needs no
    // search for each component that goes.
    for (Component* c : heldAwake_) c->queuedForAwake_ = false;
    heldAwake_.clear();
    for (GameObject* root : RootObjects(heldScene_)) DestroyNow(*root);
    // Children a builder hung under surviving objects.
    std::vector<ObjectId> stray;
    // Collected as ids, since destroying one stray also takes its children, which may stand later
    // in this list.
    for (const auto& go : objects_)
        if (go && go->scene_ == heldScene_) stray.push_back(go->Id());
    for (ObjectId id : stray)
        if (auto* go = dynamic_cast<GameObject*>(registry.Resolve(id))) DestroyNow(*go);
    heldScene_ = 0;
}

void Engine::RunStartPhase() {
    // Repeats until the queue stays empty, so a component enabled by another's Start gets its own
    // Start in this same phase.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(), ExecutesBefore);
        for (Component* c : batch) {
            if (!c->queuedForStart_) continue;
            c->queuedForStart_ = false;
            // A component disabled before its turn drops out with its flag cleared, so the next
            // Enable can queue it again.
            if (c->started_ || !c->enableCalled_ || c->destroyQueued_) continue;
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
            // Start may have disabled the component; only one still enabled goes on to the
            // updates.
            if (c->enableCalled_ && c->updateIndex_ < 0 && !c->queuedForUpdate_) {
                c->queuedForUpdate_ = true;
                pendingUpdate_.push_back(c);
            }
        }
    }
}

// Rebuilds updateList_, so it must not run while the list is being walked; RunUpdatePhase calls it
// before its loop.
void Engine::MergePendingUpdates() {
    if (pendingUpdate_.empty()) return;
    std::vector<Component*> adds;
    adds.reserve(pendingUpdate_.size());
    for (Component* c : pendingUpdate_) {
        if (!c->queuedForUpdate_) continue;
        c->queuedForUpdate_ = false;
        if (c->enableCalled_ && c->started_ && c->updateIndex_ < 0) adds.push_back(c);
    }
    pendingUpdate_.clear();
    if (adds.empty()) return;
    std::stable_sort(adds.begin(), adds.end(), ExecutesBefore);
    // Holes must go before the merge, because ExecutesBefore reads through every pointer it is
    // given.
    if (updateTombstones_ > 0) std::erase(updateList_, nullptr);
    updateTombstones_ = 0;
    std::vector<Component*> merged;
    merged.reserve(updateList_.size() + adds.size());
    // Both lists are sorted already, so one linear pass is enough: orders 0, 5 with a newcomer of
    // order 3 become 0, 3, 5.
    std::merge(updateList_.begin(), updateList_.end(), adds.begin(), adds.end(), std::back_inserter(merged),
               ExecutesBefore);
    updateList_ = std::move(merged);
    // Every position may have shifted, and Disable uses updateIndex_ to find the slot to empty.
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int>(i);
}

void Engine::CompactUpdateList() {
    if (updateTombstones_ == 0) return;
    std::erase(updateList_, nullptr);
    updateTombstones_ = 0;
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int>(i);
}

// Merges before the late pass too: a component that started earlier and is enabled again during
// Update gets LateUpdate in the same frame. One that never started has to wait for the next start
// phase.
void Engine::RunUpdatePhase(bool late) {
    MergePendingUpdates();
    // Components enabled during this loop join at the next merge; disabled ones leave a hole.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (!c || c->destroyQueued_) continue;
        if (late) {
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            Guarded(*c, "Update", [c] { c->Update(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::ForgetQueued(Component& c) {
    // Takes the component out of every list that holds a plain pointer to it, which must happen
    // before it is freed. The flags spare the search through lists it is not in.
    if (c.queuedForAwake_) {
        c.queuedForAwake_ = false;
        std::erase(pendingAwake_, &c);
        std::erase(heldAwake_, &c);
    }
    if (c.queuedForStart_) {
        c.queuedForStart_ = false;
        std::erase(startQueue_, &c);
    }
    if (c.queuedForUpdate_) {
        c.queuedForUpdate_ = false;
        std::erase(pendingUpdate_, &c);
    }
    if (c.updateIndex_ >= 0) {
        updateList_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        ++updateTombstones_;
    }
}

// Removes an object and all below it at once: everything is disabled first, then told OnDestroy,
// then the services are told, and only then is any memory freed. So an OnDestroy can still reach
// the other objects of the subtree.
void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    root.VisitSubtree(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (GameObject* go : subtree) MarkForDestroy(*go);
    for (GameObject* go : subtree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            Disable(c);
            sequences_.StopAll(c);
        }
    for (GameObject* go : subtree)
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            // A component that never woke is not told that it goes.
            if (c.awake_ && c.type_->receivesLifecycle) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            sequences_.StopAll(c);  // OnDestroy must not leave a sequence running
        }
    for (GameObject* go : subtree)
        for (auto& service : services_) service->OnObjectDestroyed(*go);

    // The parent survives, so it must lose its pointer to this child before the child is freed.
    if (Transform* parent = root.transform_->parent_) std::erase(parent->children_, root.transform_);
    root.transform_->parent_ = nullptr;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components_) {
            ForgetQueued(*c);
            registry.Unregister(*c);
        }
        registry.Unregister(*go);
        const std::size_t slot = go->slot_;
        // Only the slot is emptied, so the slot_ numbers of all other objects stay right.
        objects_[slot].reset();
        ++deadSlots_;
        --liveObjects_;
    }
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    Disable(c);
    sequences_.StopAll(c);
    if (c.awake_ && c.type_->receivesLifecycle) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    sequences_.StopAll(c);
    ForgetQueued(c);
    registry.Unregister(c);
    // This frees the component, so c must not be used after it.
    std::erase_if(go.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::ApplyDestroys() {
    if (!delayedDestroys_.empty()) {
        std::vector<ObjectId> due;
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
            // The small tolerance lets a destroy that rounding leaves a hair short of its time
            // happen in this frame, not the next.
            if (clock.time + 1e-9 < d.due) return false;
            due.push_back(d.id);
            return true;
        });
        // Puts the due objects into the queues that the loop below empties, so they go in this
        // same frame.
        for (ObjectId id : due) Destroy(registry.Resolve(id));
    }
    // Callbacks of destroyed objects may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Ids that no longer resolve, such as a component that went with its object in an earlier
        // round, are passed over.
        for (ObjectId id : components)
            if (auto* c = dynamic_cast<Component*>(registry.Resolve(id))) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : objects)
            if (auto* go = dynamic_cast<GameObject*>(registry.Resolve(id))) DestroyNow(*go);
    }
    // Closes the gaps only when they are many and outnumber the living: 300 dead and 200 alive are
    // compacted, 300 dead and 400 alive are not. Every slot_ then has to be numbered anew.
    if (deadSlots_ > 256 && deadSlots_ > liveObjects_) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        deadSlots_ = 0;
    }
}

void Engine::DestroyAll() {
    // Teardown: everything goes, survivors included. Callbacks may still create objects; a few
    // passes catch those.
    for (int pass = 0; pass < 8 && liveObjects_ > 0; ++pass) {
        // Nothing queued wakes, starts or updates any more: emptied first, the queues need no search
        // for each component that goes (a scene that never woke would take quadratic time).
        for (Component* c : pendingAwake_) c->queuedForAwake_ = false;
        for (Component* c : heldAwake_) c->queuedForAwake_ = false;
        heldAwake_.clear();
        for (Component* c : startQueue_) c->queuedForStart_ = false;
        for (Component* c : pendingUpdate_) c->queuedForUpdate_ = false;
        pendingAwake_.clear();
        startQueue_.clear();
        pendingUpdate_.clear();
        std::vector<ObjectId> roots;
        for (const auto& go : objects_)
            if (go && !go->transform_->parent_) roots.push_back(go->Id());
        // Roots are looked up again by id, since the callbacks of one may have changed what
        // follows.
        for (ObjectId id : roots)
            if (auto* go = dynamic_cast<GameObject*>(registry.Resolve(id))) DestroyNow(*go);
        destroyQueue_.clear();
        componentDestroyQueue_.clear();
    }
    objects_.clear();
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service) {
    // Can be looked up by type at once, even when it joins the frame loops only later.
    serviceByType_[type] = service.get();
    // A service added during a frame (a front added on first use, say) joins when the frame ends,
    // so the loops over the services never see the list change under them.
    if (phase_ != FramePhase::Idle) {
        pendingServices_.push_back(std::move(service));
        return;
    }
    InsertService(std::move(service));
}

std::vector<const EngineService*> Engine::services() const {
    std::vector<const EngineService*> out;
    out.reserve(services_.size());
    for (const auto& s : services_) out.push_back(s.get());
    return out;
}

void Engine::InsertService(std::unique_ptr<EngineService> service) {
    const int order = service->order();
    // Goes after services of the same order, so equals keep the order they were added in: a new 10
    // among 0, 10, 20 lands between 10 and 20.
    const auto at = std::upper_bound(services_.begin(), services_.end(), order,
                                     [](int o, const auto& s) { return o < s->order(); });
    services_.insert(at, std::move(service));
}

// Runs the phases in a fixed order, with phase_ telling AddService that the service list is in
// use. A negative delta counts as zero.
void Engine::RunFrame(double unscaledDelta) {
    MakeCurrent();
    const double real = std::max(0.0, unscaledDelta);
    ++clock.frameCount;
    clock.unscaledDeltaTime = real;
    clock.unscaledTime += real;
    // Capped before it is scaled: with a maximum of 0.1 and a scale of 0.5, a frame of 0.4 seconds
    // moves time by 0.05 and unscaledTime by the full 0.4.
    clock.deltaTime = std::min(real, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;

    phase_ = FramePhase::Input;
    for (auto& s : services_) s->OnInput();

    phase_ = FramePhase::FixedStep;
    fixedAccumulator_ += clock.deltaTime;
    const double step = clock.fixedDeltaTime;
    // Whole steps are taken and the rest carries over: 0.05 gathered at a step of 0.02 gives two
    // steps and leaves 0.01. A step of zero or less is skipped, as the loop would never end.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        clock.fixedTime += step;
        for (auto& s : services_) s->OnFixedStep(step);
    }

    phase_ = FramePhase::Start;
    RunStartPhase();

    phase_ = FramePhase::Update;
    RunUpdatePhase(false);
    sequences_.ResumeUpdatePhase();
    for (auto& s : services_) s->OnUpdate();

    phase_ = FramePhase::LateUpdate;
    RunUpdatePhase(true);
    for (auto& s : services_) s->OnLateUpdate();

    phase_ = FramePhase::Render;
    for (auto& s : services_) s->OnRender();

    phase_ = FramePhase::EndOfFrame;
    sequences_.ResumeEndOfFrame();
    for (auto& s : services_) s->OnEndOfFrame();
    // Comes after the last callbacks of the frame, so nothing marked during them is freed while
    // they still run.
    ApplyDestroys();
    scenes_.Advance();
    // Needs more than 64 holes making up more than a quarter of the list: 100 holes in 300 slots
    // are closed, 100 in 500 are left for later.
    if (updateTombstones_ > 64 && updateTombstones_ * 4 > updateList_.size()) CompactUpdateList();
    phase_ = FramePhase::Idle;
    for (auto& service : pendingServices_) InsertService(std::move(service));
    pendingServices_.clear();
}

void Engine::RequestQuit(int exitCode, std::string reason) {
    // The first request wins; later ones change neither the exit code nor the reason.
    if (!quitRequested_) {
        quitRequested_ = true;
        exitCode_ = exitCode;
        quitReason_ = std::move(reason);
    }
}

}  // namespace nw
