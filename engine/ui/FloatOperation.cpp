/*
 * Resolves a "Type.Operation" name once, then calls it with a float as often as needed. A parsed
 * reference holds either a float operation with its component type or a plain operation, and
 * Invoke branches on which one is set. The receiver of a float operation is looked up at each
 * call, so it may differ from one call to the next.
 */
#include "engine/ui/FloatOperation.h"

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace nw::ui {

FloatOperationRef FloatOperationRef::Parse(std::string_view qualifiedName,
                                           const content::TypeRegistry& registry) {
    FloatOperationRef ref;
    const auto dot = qualifiedName.find('.');
    if (dot != std::string_view::npos)
        if (const content::ComponentInfo* type = registry.FindComponent(qualifiedName.substr(0, dot)))
            if (const auto* op = type->FindFloatOperation(qualifiedName.substr(dot + 1))) {
                ref.type_ = type;
                ref.floatOp_ = op;
                return ref;
            }
    // Reached also when the name has no dot or its type is known but lacks such a float operation.
    ref.plain_ = content::OperationRef::Parse(qualifiedName, registry);  // throws for an unknown name
    return ref;
}

std::string FloatOperationRef::ToString() const {
    return floatOp_ ? type_->name() + "." + floatOp_->name : plain_.ToString();
}

bool FloatOperationRef::Call(void* component, float value) const {
    // A failed component lookup arrives here as null; returning false lets Invoke go on to the
    // next candidate.
    if (!component) return false;
    floatOp_->call(component, value);
    return true;
}

bool FloatOperationRef::Invoke(GameObject& context, float value) const {
    if (!floatOp_) {
        if (!plain_.valid()) return false;
        // The target is kept outside the plain operation, so it is set on a copy, which leaves
        // this const reference unchanged.
        content::OperationRef op = plain_;
        if (target_) op.SetTarget(target_);
        return op.Invoke(context);
    }
    const auto& hooks = type_->hooks();
    // A target that resolves is final: without the component the call fails and the parents are
    // not tried.
    if (GameObject* target = target_.Get()) {
        if (Call(hooks.find(*target), value)) return true;
        Log::Warning(ToString() + ": " + target->name() + " cannot take it");
        return false;
    }
    for (Transform* t = &context.transform(); t; t = t->parent())
        if (Call(hooks.find(t->gameObject()), value)) return true;
    if (Call(hooks.findActive(context.engine()), value)) return true;
    Log::Warning(ToString() + ": nothing to call it on (from " + context.name() + ")");
    return false;
}

}  // namespace nw::ui
