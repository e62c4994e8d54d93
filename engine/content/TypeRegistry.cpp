/*
 * Holds the component and record types that content may name, with their fields, operations and
 * base types, and the validators for content folders. Registration fills it before content is
 * read. Once it is frozen, adding something new throws, while repeating a registration that is
 * already there is accepted and changes nothing. Types and their members are held through
 * unique_ptr, so the plain pointers that lookups return survive later additions, and a lookup that
 * finds nothing returns null.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>

namespace nw::content {

namespace {

constexpr const char* kFrozenReason =
    "the type registry is frozen (types are registered at start-up, before any content is read)";

}  // namespace

// ---------------------------------------------------------------------------------------------
// TypeInfo

void TypeInfo::RefuseWhenFrozen(const std::string& what) const {
    // `what` completes the sentence "cannot add ...". This is a logic_error and not a ContentError
    // because registering too late is a mistake in the program, not in a content file.
    if (owner_.frozen()) throw std::logic_error(name_ + ": cannot add " + what + ": " + kFrozenReason);
}

// A type counts as being itself; after that the chain of bases is followed up to a type without
// one.
bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t->name_ == typeName) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name == name) return f.get();
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const auto& op : operations_)
        if (op->name == name) return op.get();
    return nullptr;
}

const FloatOperationInfo* TypeInfo::FindFloatOperation(std::string_view name) const {
    for (const auto& op : floatOperations_)
        if (op->name == name) return op.get();
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& f : fields_) out.push_back(f.get());
    return out;
}

std::vector<const OperationInfo*> TypeInfo::Operations() const {
    std::vector<const OperationInfo*> out;
    for (const auto& op : operations_) out.push_back(op.get());
    return out;
}

// Adds a field, or replaces the one of the same name. "type" is refused because a data asset uses
// that key to name its record.
void TypeInfo::SetField(FieldInfo field) {
    if (field.name.empty() || field.name == "type" || field.name == "enabled")
        throw std::logic_error(name_ + ": \"" + field.name + "\" cannot be a field name");
    // Stored files keep pointers to fields, so a repeated registration updates in place.
    for (auto& f : fields_)
        if (f->name == field.name) {
            // After freezing, a repeat with the same field type is ignored and the first
            // registration stays in force. A different type throws, since content may already have
            // been read by the old one.
            if (!owner_.frozen()) {
                *f = std::move(field);
            } else if (f->type != field.type) {
                throw std::logic_error(name_ + ": cannot change the type of field \"" + field.name +
                                       "\": " + kFrozenReason);
            }
            return;
        }
    // Only a name not yet present gets this far, so repeats are never refused as additions.
    RefuseWhenFrozen("field \"" + field.name + "\"");
    fields_.push_back(std::make_unique<FieldInfo>(std::move(field)));
}

void TypeInfo::SetOperation(OperationInfo operation) {
    if (operation.name.empty()) throw std::logic_error(name_ + ": an operation needs a name");
    for (auto& op : operations_)
        if (op->name == operation.name) {
            // Assigning through the pointer keeps the OperationInfo at its address, so an
            // OperationRef made earlier sees the new function. Once frozen, the repeat is dropped
            // without an error.
            if (!owner_.frozen()) *op = std::move(operation);
            return;
        }
    RefuseWhenFrozen("operation \"" + operation.name + "\"");
    operations_.push_back(std::make_unique<OperationInfo>(std::move(operation)));
}

// Follows the same rules as SetOperation, in a separate list, so a plain and a float operation may
// share a name.
void TypeInfo::SetFloatOperation(FloatOperationInfo operation) {
    if (operation.name.empty()) throw std::logic_error(name_ + ": a float operation needs a name");
    for (auto& op : floatOperations_)
        if (op->name == operation.name) {
            if (!owner_.frozen()) *op = std::move(operation);
            return;
        }
    RefuseWhenFrozen("float operation \"" + operation.name + "\"");
    floatOperations_.push_back(std::make_unique<FloatOperationInfo>(std::move(operation)));
}

// Copies the base's members as they are at this moment; anything registered on the base later does
// not reach this type. Register the base completely first, including its own InheritFrom, so that
// members from further up are passed on too.
void TypeInfo::InheritFrom(const TypeInfo& base, void* (*toBase)(void*)) {
    if (&base == this) throw std::logic_error(name_ + " cannot be its own base");
    if (owner_.frozen()) {
        if (base_ == &base) return;  // the same registration again
        // The registry is known to be frozen here, so this call throws and the copying below is
        // not reached.
        RefuseWhenFrozen("base \"" + base.name() + "\"");
    }
    base_ = &base;
    for (const auto& f : base.fields_) {
        if (FindField(f->name)) continue;  // the derived type's own registration wins
        FieldInfo copy;
        copy.name = f->name;
        copy.type = f->type;
        // The object arrives as a void pointer to the derived type, and a base part may lie at
        // another address, so toBase must convert it before the base's function sees it. Wrappers
        // nest: if C inherits from B and B from A, a field of A written on a C is converted from C
        // to B, then from B to A, and then written.
        copy.write = [write = f->write, toBase](void* object, const std::function<void(void*)>& fill) {
            write(toBase(object), fill);
        };
        fields_.push_back(std::make_unique<FieldInfo>(std::move(copy)));
    }
    // Operations are wrapped in the same way, and one the derived type already has hides the
    // base's.
    for (const auto& op : base.operations_) {
        if (FindOperation(op->name)) continue;
        OperationInfo copy;
        copy.name = op->name;
        copy.call = [call = op->call, toBase](void* object) { call(toBase(object)); };
        operations_.push_back(std::make_unique<OperationInfo>(std::move(copy)));
    }
    for (const auto& op : base.floatOperations_) {
        if (FindFloatOperation(op->name)) continue;
        FloatOperationInfo copy;
        copy.name = op->name;
        copy.call = [call = op->call, toBase](void* object, float value) { call(toBase(object), value); };
        floatOperations_.push_back(std::make_unique<FloatOperationInfo>(std::move(copy)));
    }
}

// ---------------------------------------------------------------------------------------------
// ComponentInfo

void ComponentInfo::SetExecutionOrder(int order) {
    // Asking for the order already in force passes even when frozen, so a repeated registration
    // does not throw.
    if (engineType().executionOrder == order) return;
    if (owner().frozen())
        throw std::logic_error(name() + ": cannot change its execution order to " + std::to_string(order) +
                               ": " + kFrozenReason);
    engineType().executionOrder = order;
}

// ---------------------------------------------------------------------------------------------
// TypeRegistry

TypeRegistry& TypeRegistry::Program() {
    // A function-local static is built on first use, so start-up code in other source files can
    // register types whatever order it runs in.
    static TypeRegistry registry;
    return registry;
}

// Keeps names and C++ types one to one. The checks come before any change, so a refused
// registration leaves the registry as it was.
ComponentInfo& TypeRegistry::AddComponentType(std::string name, const std::type_info& type,
                                              const ComponentInfo::Hooks& hooks) {
    // The dot matters most: OperationRef::Parse splits "Door.Open" at the first one, so a type
    // name containing a dot could never be found.
    if (name.empty() || name.find_first_of("./: ") != std::string::npos)
        throw std::logic_error("\"" + name + "\" cannot name a component type");
    if (auto it = componentByName_.find(name); it != componentByName_.end()) {
        if (it->second->cppType() != type)
            throw std::logic_error("component type name \"" + name + "\" is already taken by another type");
        // A repeat under the same name and type returns the existing info; its hooks are replaced
        // only while the registry is open.
        if (!frozen_) it->second->SetHooks(hooks);
        return *it->second;
    }
    if (auto it = componentByType_.find(type); it != componentByType_.end())
        throw std::logic_error(name + " is already registered as \"" + it->second->name() + "\"");
    // Components and records share one set of names; AddRecordType makes the matching check from
    // its side.
    if (recordByName_.count(name)) throw std::logic_error("\"" + name + "\" already names a record");
    if (frozen_) throw std::logic_error("cannot add component type \"" + name + "\": " + kFrozenReason);
    // components_ owns the info and both maps only point to it. The unique_ptr keeps those
    // pointers good when the vector grows.
    components_.push_back(std::make_unique<ComponentInfo>(*this, name, type, hooks));
    ComponentInfo& info = *components_.back();
    componentByName_[name] = &info;
    componentByType_[type] = &info;
    info.engineType().name = name;  // log lines name the type as content does
    return info;
}

RecordInfo& TypeRegistry::AddRecordType(std::string name, const std::type_info& type,
                                        RecordInfo::Maker make) {
    if (name.empty() || name.find_first_of("./: ") != std::string::npos)
        throw std::logic_error("\"" + name + "\" cannot name a record type");
    if (auto it = recordByName_.find(name); it != recordByName_.end()) {
        if (it->second->cppType() != type)
            throw std::logic_error("record type name \"" + name + "\" is already taken by another type");
        // Unlike a repeated component, a repeated record keeps its first maker even before
        // freezing; the new `make` is ignored.
        return *it->second;
    }
    if (auto it = recordByType_.find(type); it != recordByType_.end())
        throw std::logic_error(name + " is already registered as \"" + it->second->name() + "\"");
    if (componentByName_.count(name))
        throw std::logic_error("\"" + name + "\" already names a component type");
    if (frozen_) throw std::logic_error("cannot add record type \"" + name + "\": " + kFrozenReason);
    records_.push_back(std::make_unique<RecordInfo>(*this, name, type, make));
    RecordInfo& info = *records_.back();
    recordByName_[name] = &info;
    recordByType_[type] = &info;
    return info;
}

const ComponentInfo* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = componentByName_.find(name);
    return it == componentByName_.end() ? nullptr : it->second;
}

const ComponentInfo* TypeRegistry::FindComponent(const std::type_info& type) const {
    auto it = componentByType_.find(type);
    return it == componentByType_.end() ? nullptr : it->second;
}

const RecordInfo* TypeRegistry::FindRecord(std::string_view name) const {
    auto it = recordByName_.find(name);
    return it == recordByName_.end() ? nullptr : it->second;
}

const RecordInfo* TypeRegistry::FindRecord(const std::type_info& type) const {
    auto it = recordByType_.find(type);
    return it == recordByType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : componentByName_) names.push_back(name);
    return names;
}

void TypeRegistry::SetValidator(std::string folder, Validator validator) {
    // Spellings of one folder must meet in one key: "text", "text/" and "./text/" all become
    // "text". An empty folder stays empty, which FindValidator treats as covering every file.
    std::string key = std::filesystem::path(folder).lexically_normal().generic_string();
    while (!key.empty() && key.back() == '/') key.pop_back();
    if (auto it = validators_.find(key); it != validators_.end()) {
        // On a frozen registry a second validator for the same folder is dropped without an error,
        // while one for a new folder throws.
        if (!frozen_) it->second = std::move(validator);
        return;
    }
    if (frozen_)
        throw std::logic_error("cannot add a validator for \"" + key + "\": " + std::string(kFrozenReason));
    validators_[key] = std::move(validator);
}

// Picks the validator of the deepest folder that contains the file. With "text" and "text/ui"
// registered, "text/ui/menu.json" lies in both, and the key of length 7 beats the one of length 4.
const TypeRegistry::Validator* TypeRegistry::FindValidator(const std::filesystem::path& relativePath) const {
    const Validator* best = nullptr;
    std::size_t bestLength = 0;
    const std::string file = relativePath.lexically_normal().generic_string();
    for (const auto& [folder, validator] : validators_) {
        // The character after the prefix must be a slash; otherwise "text" would also claim
        // "texts/a.json", where that character is 's'.
        const bool inside =
            folder.empty() || (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
                               file[folder.size()] == '/');
        if (inside && (!best || folder.size() >= bestLength)) {
            best = &validator;
            bestLength = folder.size();
        }
    }
    return best;
}

}  // namespace nw::content
