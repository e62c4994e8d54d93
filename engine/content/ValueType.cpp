#include "engine/content/ValueType.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace nw::content {

namespace {

// Field types made at registration, by what they check. Registration may run again (every test
// registers its own types), so equal types are made once and shared.
struct StringKinds {
    std::map<std::string, std::pair<std::unique_ptr<AssetKind>, std::unique_ptr<ValueType>>> assets;
    std::map<std::vector<std::string>, std::unique_ptr<ValueType>> choices;
};

StringKinds& Kinds() {
    static StringKinds kinds;
    return kinds;
}

}  // namespace

const ValueType& AssetPathType(const AssetKind& kind) {
    auto& entry = Kinds().assets[kind.Key()];
    if (!entry.second) {
        entry.first = std::make_unique<AssetKind>(kind);
        entry.second = std::make_unique<ValueType>(ValueTypeOf<std::string>());
        entry.second->name = kind.noun() + " path";
        entry.second->asset = entry.first.get();
    }
    return *entry.second;
}

const ValueType& ChoiceType(const std::vector<std::string>& choices) {
    if (choices.empty()) throw std::logic_error("a choice field needs at least one choice");
    auto& type = Kinds().choices[choices];
    if (!type) {
        type = std::make_unique<ValueType>(ValueTypeOf<std::string>());
        type->choices = choices;
    }
    return *type;
}

}  // namespace nw::content
