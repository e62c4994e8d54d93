#pragma once
// A fault in an action asset's data, with where in the data it is ("/bindings/3").
#include <stdexcept>
#include <string>

namespace nw::detail {

struct InputDataError : std::invalid_argument {
    InputDataError(std::string where, const std::string& reason)
        : std::invalid_argument(reason), pointer(std::move(where)) {}
    std::string pointer;
};

}  // namespace nw::detail
