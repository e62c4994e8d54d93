#pragma once
// The types content files can name. Each component type is registered by name with its factory,
// its fields, its argument-free operations, its float operations (sliders) and its execution order:
//
//   void RegisterDoorTypes(TypeRegistry& types) {
//       types.Component<Door>("Door")
//           .Order(-50)
//           .Field("openAngle", &Door::openAngle)
//           .Operation("Open", &Door::Open);
//       types.Component<SlidingDoor>("SlidingDoor").Base<Door>().Field("travel", &SlidingDoor::travel);
//       types.Component<Radio>("Radio").FloatOperation("SetVolume", &Radio::SetVolume);
//       types.Record<SpawnData>("SpawnData").Field("count", &SpawnData::count);
//   }
//
// Content types are a property of the program, not of one engine: the program's registry
// (TypeRegistry::Program()) is filled once at start-up, by RegisterEngineTypes,
// nw::game::RegisterGameTypes and nw::levelviewer::RegisterLevelViewerTypes, and is read-only from
// then on. A registry freezes when Freeze() is called (main does so once registration is done) or
// when content is first read through it (a ContentLibrary or CheckContent made from it). A frozen
// registry refuses a new type, field, operation, base, order or validator with std::logic_error;
// repeating a registration it already holds changes nothing and is harmless, so registration
// functions may be called from many places. Before it freezes, a repeated registration updates the
// same entries in place. Register a base before the types derived from it. Tests that need types of
// their own build a TypeRegistry of their own.
#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/content/AssetKind.h"
#include "engine/content/ValueType.h"
#include "engine/core/Engine.h"

namespace nw::content {

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // Calls fill with the address the value goes to. A property fills a copy of its getter's value
    // and hands it to its setter.
    std::function<void(void* object, const std::function<void(void*)>& fill)> write;
};

struct OperationInfo {
    std::string name;
    std::function<void(void* object)> call;
};

// An operation that takes a float (a slider's value): "Radio.SetVolume".
struct FloatOperationInfo {
    std::string name;
    std::function<void(void* object, float value)> call;
};

class TypeRegistry;

// What records and component types share: a name, fields and operations.
class TypeInfo {
public:
    TypeInfo(const TypeRegistry& owner, std::string name, const std::type_info& type)
        : owner_(owner), name_(std::move(name)), cppType_(&type) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return name_; }
    const std::type_info& cppType() const { return *cppType_; }
    const TypeInfo* base() const { return base_; }
    // This type, or one of its registered bases, is called `typeName`.
    bool IsA(std::string_view typeName) const;

    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    const FloatOperationInfo* FindFloatOperation(std::string_view name) const;
    std::vector<const FieldInfo*> Fields() const;
    std::vector<const OperationInfo*> Operations() const;

    // Used by the registrations. A field or operation of an existing name is replaced in place
    // (stored content keeps pointers to them); once the registry is frozen, an existing one is kept
    // and a new one is refused.
    void SetField(FieldInfo field);
    void SetOperation(OperationInfo operation);
    void SetFloatOperation(FloatOperationInfo operation);
    // Copies the base's fields and operations; `toBase` turns a pointer to this type into one to the base.
    void InheritFrom(const TypeInfo& base, void* (*toBase)(void*));

protected:
    const TypeRegistry& owner() const { return owner_; }
    // Throws std::logic_error when the registry is frozen: `what` ("field \"speed\"") is new.
    void RefuseWhenFrozen(const std::string& what) const;

private:
    const TypeRegistry& owner_;
    std::string name_;
    const std::type_info* cppType_;
    const TypeInfo* base_ = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<OperationInfo>> operations_;
    std::vector<std::unique_ptr<FloatOperationInfo>> floatOperations_;
};

class ComponentInfo final : public TypeInfo {
public:
    struct Hooks {
        ComponentType* engineType = nullptr;
        std::unique_ptr<nw::Component> (*create)() = nullptr;  // null for abstract types
        void* (*self)(nw::Component&) = nullptr;               // a component made by create()
        void* (*find)(const GameObject&) = nullptr;            // first component that is one of these
        void* (*findActive)(const Engine&) = nullptr;          // on any active object
        void (*throwPointer)() = nullptr;                      // throws a null pointer of this type
        bool (*accepts)(void (*throwPointer)()) = nullptr;     // is that type one of these?
    };
    ComponentInfo(const TypeRegistry& owner, std::string name, const std::type_info& type, Hooks hooks)
        : TypeInfo(owner, std::move(name), type), hooks_(hooks) {}

    const Hooks& hooks() const { return hooks_; }
    bool abstract() const { return hooks_.create == nullptr; }
    ComponentType& engineType() const { return *hooks_.engineType; }
    void SetHooks(const Hooks& hooks) { hooks_ = hooks; }
    // Sets the type's execution order; a frozen registry refuses a different one.
    void SetExecutionOrder(int order);

private:
    Hooks hooks_;
};

class RecordInfo final : public TypeInfo {
public:
    using Maker = std::shared_ptr<void> (*)();
    RecordInfo(const TypeRegistry& owner, std::string name, const std::type_info& type, Maker make)
        : TypeInfo(owner, std::move(name), type), make_(make) {}
    std::shared_ptr<void> Make() const { return make_(); }

private:
    Maker make_;
};

template <class Self, class T, class Info>
class TypeRegistration {
public:
    TypeRegistration(TypeRegistry& registry, Info& info) : registry_(registry), info_(info) {}

    // A data member (of T or of one of its bases).
    template <class C, class V>
    requires std::is_base_of_v<C, T> Self& Field(std::string name, V C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTypeOf<V>();
        f.write = [member](void* object, const std::function<void(void*)>& fill) {
            fill(&(static_cast<T*>(object)->*member));
        };
        info_.SetField(std::move(f));
        return self();
    }

    // A value read through a getter and written through a setter: Property("speed", &T::speed, &T::SetSpeed).
    template <class Getter, class Setter>
    Self& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_invocable_v<Setter, T&, V>, "the setter must take the getter's type");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTypeOf<V>();
        f.write = [getter, setter](void* object, const std::function<void(void*)>& fill) {
            T& target = *static_cast<T*>(object);
            V value = std::invoke(getter, std::as_const(target));
            fill(&value);
            std::invoke(setter, target, std::move(value));
        };
        info_.SetField(std::move(f));
        return self();
    }

    // A string data member holding a content path of `kind` ("levels/sandbox.json"): read as a
    // string, and opened by the content checker, which reports a missing file or one of another kind.
    template <class C>
    requires std::is_base_of_v<C, T> Self& AssetField(std::string name, std::string C::*member,
                                                      const AssetKind& kind) {
        return StringField(std::move(name), member, AssetPathType(kind));
    }

    // The same for a path read through a getter and written through a setter.
    template <class Getter, class Setter>
    Self& AssetProperty(std::string name, Getter getter, Setter setter, const AssetKind& kind) {
        static_assert(
            std::is_same_v<std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>, std::string>,
            "an asset path is a string");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &AssetPathType(kind);
        f.write = [getter, setter](void* object, const std::function<void(void*)>& fill) {
            T& target = *static_cast<T*>(object);
            std::string value = std::invoke(getter, std::as_const(target));
            fill(&value);
            std::invoke(setter, target, std::move(value));
        };
        info_.SetField(std::move(f));
        return self();
    }

    // A string data member that takes one of a few fixed words ("" among them allows an empty one).
    template <class C>
    requires std::is_base_of_v<C, T> Self& ChoiceField(std::string name, std::string C::*member,
                                                       const std::vector<std::string>& choices) {
        return StringField(std::move(name), member, ChoiceType(choices));
    }

    // Inherits the fields and operations registered for the base P (which must be registered first).
    template <class P>
    requires std::is_base_of_v<P, T> Self& Base();

    Info& info() const { return info_; }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    template <class C>
    Self& StringField(std::string name, std::string C::*member, const ValueType& type) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &type;
        f.write = [member](void* object, const std::function<void(void*)>& fill) {
            fill(&(static_cast<T*>(object)->*member));
        };
        info_.SetField(std::move(f));
        return self();
    }
    TypeRegistry& registry_;
    Info& info_;
};

template <class T>
class ComponentRegistration : public TypeRegistration<ComponentRegistration<T>, T, ComponentInfo> {
public:
    using TypeRegistration<ComponentRegistration<T>, T, ComponentInfo>::TypeRegistration;

    // The execution order of the type: lower runs first in each phase.
    ComponentRegistration& Order(int order) {
        this->info_.SetExecutionOrder(order);
        return *this;
    }

    // An operation content can call by name ("Door.Open"): a member function without arguments, or
    // any callable taking T&.
    template <class F>
    requires std::invocable<F&, T&> ComponentRegistration& Operation(std::string name, F fn) {
        OperationInfo op;
        op.name = std::move(name);
        op.call = [fn](void* object) mutable { std::invoke(fn, *static_cast<T*>(object)); };
        this->info_.SetOperation(std::move(op));
        return *this;
    }

    // An operation that takes a float, for sliders ("Radio.SetVolume" called with the slider's
    // value): a member function taking a float, or any callable taking T& and a float.
    template <class F>
    requires std::invocable<F&, T&, float> ComponentRegistration& FloatOperation(std::string name, F fn) {
        FloatOperationInfo op;
        op.name = std::move(name);
        op.call = [fn](void* object, float value) mutable {
            std::invoke(fn, *static_cast<T*>(object), value);
        };
        this->info_.SetFloatOperation(std::move(op));
        return *this;
    }
};

template <class T>
class RecordRegistration : public TypeRegistration<RecordRegistration<T>, T, RecordInfo> {
public:
    using TypeRegistration<RecordRegistration<T>, T, RecordInfo>::TypeRegistration;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The program's registry: every type the shipped content may name, registered at start-up.
    static TypeRegistry& Program();

    // Closes the registry to new entries for good. Freezing changes no entry, so a reader may do it:
    // reading content through a registry freezes it.
    void Freeze() const { frozen_ = true; }
    bool frozen() const { return frozen_; }

    template <class T>
    ComponentRegistration<T> Component(std::string name);
    template <class T>
    RecordRegistration<T> Record(std::string name);

    const ComponentInfo* FindComponent(std::string_view name) const;
    const ComponentInfo* FindComponent(const std::type_info& type) const;
    const RecordInfo* FindRecord(std::string_view name) const;
    const RecordInfo* FindRecord(const std::type_info& type) const;
    std::vector<std::string> ComponentNames() const;

    // Checks the files of one folder of the content root (e.g. "text") for the content checker; it
    // throws ContentError on a problem. `displayName` is the file's name as errors show it.
    using Validator = std::function<void(const std::filesystem::path& file, const std::string& displayName)>;
    void SetValidator(std::string folder, Validator validator);
    // The validator of the deepest registered folder holding `relativePath`, or null.
    const Validator* FindValidator(const std::filesystem::path& relativePath) const;

    // Used by Component<T>() and Record<T>(); a name already taken by another C++ type is refused.
    ComponentInfo& AddComponentType(std::string name, const std::type_info& type,
                                    const ComponentInfo::Hooks& hooks);
    RecordInfo& AddRecordType(std::string name, const std::type_info& type, RecordInfo::Maker make);

private:
    std::vector<std::unique_ptr<ComponentInfo>> components_;
    std::vector<std::unique_ptr<RecordInfo>> records_;
    std::map<std::string, ComponentInfo*, std::less<>> componentByName_;
    std::map<std::type_index, ComponentInfo*> componentByType_;
    std::map<std::string, RecordInfo*, std::less<>> recordByName_;
    std::map<std::type_index, RecordInfo*> recordByType_;
    std::map<std::string, Validator> validators_;
    mutable bool frozen_ = false;
};

// ---------------------------------------------------------------------------------------------

template <class T>
ComponentRegistration<T> TypeRegistry::Component(std::string name) {
    static_assert(std::is_base_of_v<nw::Component, T>, "component types derive from nw::Component");
    ComponentInfo::Hooks hooks;
    hooks.engineType = &MutableTypeOf<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        hooks.create = []() -> std::unique_ptr<nw::Component> { return std::make_unique<T>(); };
    }
    hooks.self = [](nw::Component& c) -> void* { return static_cast<T*>(&c); };
    hooks.find = [](const GameObject& go) -> void* { return go.GetComponent<T>(); };
    hooks.findActive = [](const Engine& e) -> void* { return e.FindObjectOfType<T>(); };
    // Content asks "is a component of type X one of these?" before any object exists: a thrown null
    // X* is caught as T* exactly when X derives from T, so no instance is needed.
    hooks.throwPointer = [] { throw static_cast<T*>(nullptr); };
    hooks.accepts = &detail::CatchesAs<T>;
    return ComponentRegistration<T>(*this, AddComponentType(std::move(name), typeid(T), hooks));
}

template <class T>
RecordRegistration<T> TypeRegistry::Record(std::string name) {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "records are default-constructible");
    RecordInfo::Maker make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return RecordRegistration<T>(*this, AddRecordType(std::move(name), typeid(T), make));
}

template <class Self, class T, class Info>
template <class P>
requires std::is_base_of_v<P, T> Self& TypeRegistration<Self, T, Info>::Base() {
    const TypeInfo* base = nullptr;
    if constexpr (std::is_same_v<Info, ComponentInfo>) {
        base = registry_.FindComponent(typeid(P));
    } else {
        base = registry_.FindRecord(typeid(P));
    }
    if (!base) throw std::logic_error(info_.name() + ": register its base type before it");
    info_.InheritFrom(*base, [](void* object) -> void* { return static_cast<P*>(static_cast<T*>(object)); });
    return self();
}

}  // namespace nw::content
