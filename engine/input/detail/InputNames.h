#pragma once
// Action, map, scheme and binding names compare without regard to case, as the action assets write them.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace nw::detail {

inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace nw::detail
