#pragma once
// How content reads one C++ field type. ValueTypeOf<V>() describes every type a field may have:
// integers, float, double, bool, std::string, reflected enums (NW_ENUM), Vector2/3/4, Quaternion,
// Color, std::vector<X>, std::optional<X>, registered records, Ref<GameObject>, Ref<Transform>,
// Ref<SomeComponent>, Ref<ISomeInterface>, TemplateRef and OperationRef. A string field may also be
// registered as a content path of a kind of asset (AssetPathType) or as one of a few words (ChoiceType).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/AssetKind.h"
#include "engine/content/OperationRef.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace nw::content {

enum class ValueKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    List,
    Optional,
    Record,
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<T> of a component type, Transform or an interface
    Template,      // TemplateRef
    Operation,     // OperationRef
};

struct ValueType {
    ValueKind kind{};
    std::string name;  // for messages: "int", "Ref<Door>", "list of SpawnData"

    // String: a content path of this kind of asset; or, when `choices` is not empty, one of them.
    const AssetKind* asset = nullptr;
    std::vector<std::string> choices;
    // Int: the accepted range and how to store a value.
    std::int64_t minimum = 0, maximum = 0;
    void (*setInt)(void* value, std::int64_t) = nullptr;
    // Enum.
    const EnumInfo* enumInfo = nullptr;
    void (*setEnum)(void* value, std::int32_t) = nullptr;
    // List and Optional.
    const ValueType* element = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
    void* (*emplace)(void* optional) = nullptr;
    void (*reset)(void* optional) = nullptr;
    // Record: the registered record type, looked up when a file is read.
    const std::type_info* recordType = nullptr;
    // ComponentRef: whether a component of a type (given by a function that throws a null pointer
    // of that type) is one of the referenced type, and how to store a reference to a component.
    bool (*accepts)(void (*throwPointer)()) = nullptr;
    bool (*assign)(void* ref, Component& target) = nullptr;
    void (*clear)(void* ref) = nullptr;
};

template <class V>
const ValueType& ValueTypeOf();

// The type of a string field holding a content path of `kind`; one per kind, kept for the process.
const ValueType& AssetPathType(const AssetKind& kind);
// The type of a string field that takes one of `choices` ("" among them allows an empty string).
const ValueType& ChoiceType(const std::vector<std::string>& choices);

}  // namespace nw::content

namespace nw::detail {

// Whether a type is one of T's, asked before any object exists: `throwPointer` throws a null pointer of
// that type, which is caught as T* exactly when that type derives from T.
template <class T>
bool CatchesAs(void (*throwPointer)()) {
    try {
        throwPointer();
    } catch (T*) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class V>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {
    using Element = E;
};
template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class V>
inline constexpr bool kAlwaysFalse = false;

template <class V>
content::ValueType MakeValueType() {
    using content::ValueKind;
    content::ValueType t;
    if constexpr (std::is_same_v<V, bool>) {
        t.kind = ValueKind::Bool;
        t.name = "bool";
    } else if constexpr (std::is_integral_v<V>) {
        t.kind = ValueKind::Int;
        t.name = "integer";
        t.minimum = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(std::int64_t)) {
            t.maximum = std::numeric_limits<std::int64_t>::max();  // content numbers are 64-bit signed
        } else {
            t.maximum = static_cast<std::int64_t>(std::numeric_limits<V>::max());
        }
        t.setInt = [](void* p, std::int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = ValueKind::Float;
        t.name = "float";
    } else if constexpr (std::is_same_v<V, double>) {
        t.kind = ValueKind::Double;
        t.name = "double";
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = ValueKind::String;
        t.name = "string";
    } else if constexpr (ReflectedEnum<V>) {
        static_assert(sizeof(V) == sizeof(std::int32_t));
        t.kind = ValueKind::Enum;
        t.enumInfo = &EnumInfoOf<V>();
        t.name = std::string(t.enumInfo->TypeName());
        t.setEnum = [](void* p, std::int32_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
    } else if constexpr (std::is_same_v<V, Vector2>) {
        t.kind = ValueKind::Vector2;
        t.name = "Vector2";
    } else if constexpr (std::is_same_v<V, Vector3>) {
        t.kind = ValueKind::Vector3;
        t.name = "Vector3";
    } else if constexpr (std::is_same_v<V, Vector4>) {
        t.kind = ValueKind::Vector4;
        t.name = "Vector4";
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        t.kind = ValueKind::Quaternion;
        t.name = "Quaternion";
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = ValueKind::Color;
        t.name = "Color";
    } else if constexpr (std::is_same_v<V, TemplateRef>) {
        t.kind = ValueKind::Template;
        t.name = "template";
    } else if constexpr (std::is_same_v<V, content::OperationRef>) {
        t.kind = ValueKind::Operation;
        t.name = "operation";
    } else if constexpr (std::is_same_v<V, Ref<GameObject>>) {
        t.kind = ValueKind::ObjectRef;
        t.name = "Ref<GameObject>";
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        static_assert(std::is_class_v<T>, "Ref fields point at components, transforms or interfaces");
        t.kind = ValueKind::ComponentRef;
        t.name = "Ref<" + ShortTypeName(typeid(T)) + ">";
        t.accepts = &CatchesAs<T>;
        t.assign = [](void* p, Component& c) {
            T* target = dynamic_cast<T*>(&c);
            if (!target) return false;
            *static_cast<Ref<T>*>(p) = Ref<T>(target);
            return true;
        };
        t.clear = [](void* p) { *static_cast<Ref<T>*>(p) = Ref<T>(); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements");
        t.kind = ValueKind::List;
        t.element = &content::ValueTypeOf<E>();
        t.name = "list of " + t.element->name;
        t.resize = [](void* p, std::size_t n) { static_cast<V*>(p)->resize(n); };
        t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
    } else if constexpr (IsOptional<V>::value) {
        using E = typename IsOptional<V>::Element;
        t.kind = ValueKind::Optional;
        t.element = &content::ValueTypeOf<E>();
        t.name = "optional " + t.element->name;
        t.emplace = [](void* p) -> void* { return &static_cast<V*>(p)->emplace(); };
        t.reset = [](void* p) { static_cast<V*>(p)->reset(); };
    } else if constexpr (std::is_class_v<V> && std::is_default_constructible_v<V>) {
        t.kind = ValueKind::Record;
        t.name = ShortTypeName(typeid(V));
        t.recordType = &typeid(V);
    } else {
        static_assert(kAlwaysFalse<V>, "content cannot read fields of this type");
    }
    return t;
}

}  // namespace nw::detail

namespace nw::content {

template <class V>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<V>();
    return type;
}

}  // namespace nw::content
