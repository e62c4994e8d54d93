/*
 * Changes a game object's layer and active flag, finds its scene handle and attaches components.
 * The engine hears of each changed active flag and each added component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace nw {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31; unchanged");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    // A root has no parent that could be inactive, so true is passed for it.
    engine_.RefreshActive(*this, parent ? parent->gameObject().activeInHierarchy() : true);
}

int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.type_ = &type;
    ref.serial_ = engine_.nextSerial_++;
    // A component added to an object already queued for destruction is marked too, so the lookups
    // skip it.
    if (destroyQueued_) ref.destroyQueued_ = true;
    engine_.registry.Register(ref);
    components_.push_back(std::move(component));
    // Comes last, once owner, type, serial, id and list entry are set.
    engine_.OnComponentAdded(ref);
    return ref;
}

}  // namespace nw
