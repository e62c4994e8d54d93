#pragma once
// Full names for chat messages from strangers: a first name and a family name, each drawn uniformly.
#include <string>
#include <string_view>
#include <vector>

namespace nw::game {

struct NameGeneratorScriptableObject {
    // Where the shipped asset lies in the content folder.
    static constexpr std::string_view kAsset = "wiki/name-generator.json";

    std::vector<std::string> firstName;
    std::vector<std::string> secondName;

    // "First Second", drawn from the engine's random source. With one list empty the name is the other
    // part alone; with both empty it is empty.
    std::string GetRandomName() const;
};

}  // namespace nw::game
