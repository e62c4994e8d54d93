#pragma once
// A label for an object. A class that is also an IReactable answers ContextName once for both.
#include <string>

namespace nw::game {

class IContextNameable {
public:
    virtual ~IContextNameable() = default;

    virtual std::string ContextName() const = 0;
};

}  // namespace nw::game
