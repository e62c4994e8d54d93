#pragma once
// Run-time description of a component type: its name and its execution order. Lower orders run
// first within each phase (creation of a batch of objects, first frames, updates). A type declares
// its order with `static constexpr int kExecutionOrder = N;` or its content registration sets it.
#include <string>
#include <typeinfo>

namespace nw {

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    bool receivesLifecycle = true;  // false for the engine's own bookkeeping components (Transform)
};

std::string ShortTypeName(const std::type_info& type);

template <class T>
ComponentType& MutableTypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = ShortTypeName(typeid(T));
        if constexpr (requires { T::kExecutionOrder; }) t.executionOrder = T::kExecutionOrder;
        if constexpr (requires { T::kReceivesLifecycle; }) t.receivesLifecycle = T::kReceivesLifecycle;
        return t;
    }();
    return type;
}

template <class T>
const ComponentType& TypeOf() {
    return MutableTypeOf<T>();
}

}  // namespace nw
