#include "engine/core/Enum.h"

#include <cctype>

namespace nw {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

EnumInfo::EnumInfo(std::string_view typeName, std::string_view memberList) : typeName_(typeName) {
    // The member list is the stringized macro argument: "A, B, C". It lives in static storage,
    // so the views stay valid for the life of the program.
    while (!memberList.empty()) {
        const auto comma = memberList.find(',');
        const auto item = Trim(memberList.substr(0, comma));
        if (!item.empty()) names_.push_back(item);
        if (comma == std::string_view::npos) break;
        memberList.remove_prefix(comma + 1);
    }
}

std::string_view EnumInfo::Name(std::int64_t value) const {
    if (value < 0 || static_cast<std::size_t>(value) >= names_.size()) return {};
    return names_[static_cast<std::size_t>(value)];
}

std::optional<std::int32_t> EnumInfo::Value(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<std::int32_t>(i);
    return std::nullopt;
}

}  // namespace nw
