#pragma once
// Reflected enumerations: member names and values for the save store keys, content files and text tables.
//
//   NW_ENUM(ItemType, Battery, Medkit, EnergyDrink)
//
// declares `enum class ItemType : std::int32_t` with members numbered from 0 in order, and makes
// `EnumName(ItemType::Medkit)` == "Medkit", `EnumFromName<ItemType>("Medkit")`, `EnumCount<ItemType>()`
// and `EnumInfoOf<ItemType>()` available. Members take no explicit values.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nw {

class EnumInfo {
public:
    EnumInfo(std::string_view typeName, std::string_view memberList);

    std::string_view TypeName() const { return typeName_; }
    std::size_t Count() const { return names_.size(); }
    // Empty view for a value outside the enumeration.
    std::string_view Name(std::int64_t value) const;
    std::optional<std::int32_t> Value(std::string_view name) const;
    const std::vector<std::string_view>& Names() const { return names_; }

private:
    std::string_view typeName_;
    std::vector<std::string_view> names_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { NwEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& EnumInfoOf() {
    return NwEnumInfo(E{});
}

template <ReflectedEnum E>
std::string_view EnumName(E value) {
    return EnumInfoOf<E>().Name(static_cast<std::int64_t>(value));
}

template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    if (auto v = EnumInfoOf<E>().Value(name)) return static_cast<E>(*v);
    return std::nullopt;
}

template <ReflectedEnum E>
std::size_t EnumCount() {
    return EnumInfoOf<E>().Count();
}

// Every member in declaration order.
template <ReflectedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    const auto n = EnumCount<E>();
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) values.push_back(static_cast<E>(i));
    return values;
}

}  // namespace nw

#define NW_ENUM(Name, ...)                                     \
    enum class Name : std::int32_t { __VA_ARGS__ };            \
    inline const ::nw::EnumInfo& NwEnumInfo(Name) {            \
        static const ::nw::EnumInfo info(#Name, #__VA_ARGS__); \
        return info;                                           \
    }
