/*
 * Answers a component's questions through its owner object and hands changes of state and timed
 * sequences on to the engine. owner_ starts out null, so these calls need a component that is
 * already attached to an object, and cannot be made from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace nw {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

std::string Component::DebugName() const {
    return owner_->name() + " (" + (type_ ? type_->name : std::string("Component")) + ")";
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
bool Component::IsMarkedForDestroy() const { return destroyQueued_; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!type_->receivesLifecycle || !awake_) return;  // a pending creation step enables it later
    Engine& e = engine();
    if (value) {
        // Under an inactive object only the flag changes; Engine::SetActiveInHierarchy enables the
        // component when the object becomes active.
        if (owner_->activeInHierarchy() && !destroyQueued_) e.Enable(*this);
    } else {
        e.Disable(*this);
    }
}

SequenceId Component::StartSequence(Sequence sequence) {
    return engine().sequences().Start(*this, std::move(sequence));
}
void Component::StopSequence(SequenceId id) { engine().sequences().Stop(id); }
void Component::StopAllSequences() { engine().sequences().StopAll(*this); }

}  // namespace nw
