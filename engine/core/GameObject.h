/*
 * Holds an object's state and owns its components, and answers typed lookups over them. The
 * lookups compare by dynamic_cast, so asking for a base class also finds derived components, and
 * they pass over components queued for destruction. Searches downward go through VisitSubtree,
 * which walks the child transforms, while searches upward follow the parent transforms. Adding a
 * component ends in the non-template AddComponent, which takes ownership.
 */
#pragma once
// A game object: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace nw {

class Engine;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers run 0..31; anything else is refused with a warning.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsMarkedForDestroy() const { return destroyQueued_; }
    int sceneHandle() const;

    Transform& transform() const { return *transform_; }
    Engine& engine() const { return engine_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // T cannot be deduced from these arguments, so this picks the non-template overload.
        // Moving the unique_ptr leaves the component where it is on the heap, so ref stays valid.
        AddComponent(std::move(component), MutableTypeOf<T>());
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        // Components are tried in the order they were added; the first match wins.
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            // Returning false on a match ends the whole walk, so found keeps the first hit and is
            // not overwritten by a later object.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself, then climbs to the root. Active flags are not checked on
        // the way.
        for (Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // The raw list: unlike the lookups above, it still includes components queued for destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls visit(object) depth first until it returns false.
    template <class Fn>
    bool VisitSubtree(bool includeInactive, Fn&& visit) const {
        // An inactive object is skipped together with everything below it. The result is true
        // because false would also stop the walk over its siblings.
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        // The same visit object is passed down by reference, so state it gathers is shared by all
        // levels. A false from any child is handed up through each caller.
        for (Transform* child : transform_->children())
            if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept apart from activeSelf_: an object can be switched on itself while an inactive parent
    // keeps it off.
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    int scene_ = 0;         // scene handle of a root object; children follow their root
    std::size_t slot_ = 0;  // index in the engine's object list
    // transform() and SetActive dereference this without a check, so it must be set before either
    // is called.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the complete GameObject. owner_ is set in AddComponent, after the
// component is constructed, so a component's constructor cannot call this.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace nw
