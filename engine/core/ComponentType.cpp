#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace nw {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments' namespaces is not needed; drop the leading namespaces of the type.
    const auto angle = name.find('<');
    const auto colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace nw
