#pragma once
// Component: behaviour attached to a game object. The engine calls, in this order:
//
//   Awake      once, when the object is first active (at once, or at the end of the creation batch
//              that instantiates a template or builds a scene, in execution order)
//   OnEnable   after Awake, and each time the component becomes active and enabled again
//   Start      once, in the first-frame phase of the next frame it is active and enabled, before its
//              first Update
//   Update     every frame while active and enabled
//   LateUpdate every frame after all updates
//   OnDisable  when it stops being active and enabled (deactivation, disabling, destruction)
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it ever woke
//
// Deactivating the object stops the component's timed sequences; disabling the component does not.
// Properties read as lowerCamel getters with Set... setters; operations are UpperCamel.
#include <cstdint>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace nw {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }
    std::uint64_t serial() const { return serial_; }  // creation order
    // "Object name (Type)", for log lines.
    std::string DebugName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsMarkedForDestroy() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order, the tie-breaker after execution order
    int updateIndex_ = -1;      // slot in the engine's update list, -1 when not in it
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool queuedForAwake_ = false;
    bool queuedForStart_ = false;
    bool queuedForUpdate_ = false;
    bool destroyQueued_ = false;
};

}  // namespace nw
