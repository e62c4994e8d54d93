/*
 * Resolves "Type.Operation" names against a type registry and later calls the operation on a
 * component found at call time. Parsing reports a bad name by throwing, while calling reports a
 * missing receiver by returning false. The invoking methods check valid() and then hand whatever
 * component they find, or null, to Call, which is the one place the operation runs. The free
 * functions do both steps at once and turn a parse error into a log entry.
 */
#include "engine/content/OperationRef.h"

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace nw::detail {
const content::TypeRegistry* RegistryOf(const Engine& engine);  // ContentLibrary.cpp
}

namespace nw::content {

// Splits at the first dot, which ends the type name because component type names cannot contain
// one. The errors leave file and pointer empty, since only the caller knows where the name was
// written.
OperationRef OperationRef::Parse(std::string_view qualifiedName, const TypeRegistry& registry) {
    const auto dot = qualifiedName.find('.');
    // Refuses a name with no dot, with nothing before it (".Open") or with nothing after it
    // ("Door.").
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualifiedName.size())
        throw ContentError(
            "", "", "expected an operation \"Type.Operation\", got \"" + std::string(qualifiedName) + "\"");
    const std::string_view typeName = qualifiedName.substr(0, dot);
    const std::string_view opName = qualifiedName.substr(dot + 1);
    const ComponentInfo* type = registry.FindComponent(typeName);
    if (!type)
        throw ContentError("", "",
                           "unknown component type \"" + std::string(typeName) + "\" in operation \"" +
                               std::string(qualifiedName) + "\"");
    const OperationInfo* op = type->FindOperation(opName);
    if (!op) throw ContentError("", "", type->name() + " has no operation \"" + std::string(opName) + "\"");
    return OperationRef(*type, *op);
}

std::string_view OperationRef::componentType() const { return type_ ? std::string_view(type_->name()) : ""; }
std::string_view OperationRef::operation() const { return op_ ? std::string_view(op_->name) : ""; }

std::string OperationRef::ToString() const {
    if (!valid()) return {};
    return type_->name() + "." + op_->name;
}

// Null stands for "no such component here" and is an ordinary false. op_ is used unchecked, so
// callers must test valid() first.
bool OperationRef::Call(void* component) const {
    if (!component) return false;
    op_->call(component);
    return true;
}

bool OperationRef::InvokeOn(GameObject& object) const {
    if (!valid()) return false;
    return Call(type_->hooks().find(object));
}

bool OperationRef::Invoke(GameObject& context) const {
    if (!valid()) return false;
    // A stored target is the only candidate: if it lacks the component the call fails with a
    // warning and does not fall through to the search below.
    if (GameObject* target = target_.Get()) {
        if (InvokeOn(*target)) return true;
        Log::Warning(ToString() + ": " + target->name() + " has no " + type_->name());
        return false;
    }
    // The walk starts at the context itself, so its own component wins over a parent's, and a near
    // parent's over a far one's.
    for (Transform* t = &context.transform(); t; t = t->parent())
        if (InvokeOn(t->gameObject())) return true;
    if (Call(type_->hooks().findActive(context.engine()))) return true;
    Log::Warning(ToString() + ": no " + type_->name() + " to call it on (from " + context.name() + ")");
    return false;
}

bool OperationRef::Invoke() const {
    if (!valid()) return false;
    // The other overload looks at the same target_ first, so the target's parents are not
    // searched.
    if (GameObject* target = target_.Get()) return Invoke(*target);
    const Engine* engine = Engine::Current();
    if (engine && Call(type_->hooks().findActive(*engine))) return true;
    Log::Warning(ToString() + ": no " + type_->name() + " to call it on");
    return false;
}

bool Invoke(GameObject& object, std::string_view qualifiedName) {
    // Names are resolved by the object's own engine, which need not be the current one.
    const TypeRegistry* registry = detail::RegistryOf(object.engine());
    return Invoke(object, qualifiedName, registry ? *registry : TypeRegistry::Program());
}

bool Invoke(GameObject& object, std::string_view qualifiedName, const TypeRegistry& registry) {
    OperationRef op;
    try {
        op = OperationRef::Parse(qualifiedName, registry);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return false;
    }
    if (op.InvokeOn(object)) return true;
    Log::Error(op.ToString() + ": " + object.name() + " has no " + std::string(op.componentType()));
    return false;
}

}  // namespace nw::content
