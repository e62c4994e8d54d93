#include "engine/ui/FloatOperation.h"

#include <map>
#include <memory>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace nw::ui {
namespace {

std::map<std::string, std::unique_ptr<FloatOperationInfo>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<FloatOperationInfo>, std::less<>> registry;
    return registry;
}

}  // namespace

void RegisterFloatOperation(FloatOperationInfo info) {
    auto& registry = Registry();
    auto it = registry.find(info.name);
    if (it != registry.end()) {
        *it->second = std::move(info);  // in place: parsed references stay valid
        return;
    }
    std::string name = info.name;
    registry.emplace(std::move(name), std::make_unique<FloatOperationInfo>(std::move(info)));
}

const FloatOperationInfo* FindFloatOperation(std::string_view qualifiedName) {
    auto& registry = Registry();
    auto it = registry.find(qualifiedName);
    return it == registry.end() ? nullptr : it->second.get();
}

FloatOperationRef FloatOperationRef::Parse(std::string_view qualifiedName) {
    return Parse(qualifiedName, content::TypeRegistry::Global());
}

FloatOperationRef FloatOperationRef::Parse(std::string_view qualifiedName,
                                           const content::TypeRegistry& registry) {
    FloatOperationRef ref;
    if ((ref.floatOp_ = FindFloatOperation(qualifiedName))) return ref;
    ref.plain_ = content::OperationRef::Parse(qualifiedName, registry);  // throws for an unknown name
    return ref;
}

std::string FloatOperationRef::ToString() const { return floatOp_ ? floatOp_->name : plain_.ToString(); }

bool FloatOperationRef::Invoke(GameObject& context, float value) const {
    if (!floatOp_) {
        if (!plain_.valid()) return false;
        content::OperationRef op = plain_;
        if (target_) op.SetTarget(target_);
        return op.Invoke(context);
    }
    if (GameObject* target = target_.Get()) {
        if (void* c = floatOp_->find(*target)) {
            floatOp_->call(c, value);
            return true;
        }
        Log::Warning(floatOp_->name + ": " + target->name() + " cannot take it");
        return false;
    }
    for (Transform* t = &context.transform(); t; t = t->parent())
        if (void* c = floatOp_->find(t->gameObject())) {
            floatOp_->call(c, value);
            return true;
        }
    if (void* c = floatOp_->findActive(context.engine())) {
        floatOp_->call(c, value);
        return true;
    }
    Log::Warning(floatOp_->name + ": nothing to call it on (from " + context.name() + ")");
    return false;
}

}  // namespace nw::ui
