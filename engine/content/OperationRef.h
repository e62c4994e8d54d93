#pragma once
// A named operation of a component type ("Door.Open"), stored by interface buttons, animation
// events and timeline signals and called later. Content names are checked when the file loads, so
// a stored operation always names a real one; calling it only needs an object that has the component.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace nw::content {

class ComponentInfo;
class TypeRegistry;
struct OperationInfo;

class OperationRef {
public:
    OperationRef() = default;
    OperationRef(const ComponentInfo& type, const OperationInfo& operation) : type_(&type), op_(&operation) {}

    // "Type.Operation"; throws ContentError when the type or the operation is unknown.
    static OperationRef Parse(std::string_view qualifiedName, const TypeRegistry& registry);

    bool valid() const { return op_ != nullptr; }
    explicit operator bool() const { return valid(); }
    std::string_view componentType() const;
    std::string_view operation() const;
    std::string ToString() const;  // "Door.Open", empty when not set

    // The object content named as the receiver, if any.
    const Ref<GameObject>& target() const { return target_; }
    void SetTarget(Ref<GameObject> target) { target_ = target; }

    // Calls the operation on the first component of the type on `object`; false when it has none.
    bool InvokeOn(GameObject& object) const;
    // Calls it on the stored target if there is one; otherwise on `context`, the nearest of its
    // parents that has the component, or else the first active object in the engine that has it.
    // False (and a warning) when no receiver exists.
    bool Invoke(GameObject& context) const;
    // The stored target, or else the first active object in the current engine with the component.
    bool Invoke() const;

    friend bool operator==(const OperationRef& a, const OperationRef& b) {
        return a.type_ == b.type_ && a.op_ == b.op_ && a.target_ == b.target_;
    }

private:
    bool Call(void* component) const;

    const ComponentInfo* type_ = nullptr;
    const OperationInfo* op_ = nullptr;
    Ref<GameObject> target_;
};

// Calls "Type.Operation" on `object` (the first component of that type). Names are those of the
// registry of the content library attached to the object's engine, or of the program's registry. False,
// with an error in the log, when the name is unknown or the object has no such component.
bool Invoke(GameObject& object, std::string_view qualifiedName);
bool Invoke(GameObject& object, std::string_view qualifiedName, const TypeRegistry& registry);

}  // namespace nw::content
