#pragma once
// The materials a highlighted object glows with: the renderers' own instances, shared with them.
#include <memory>
#include <vector>

namespace nw {
class Material;
}

namespace nw::game {

using MaterialList = std::vector<std::shared_ptr<nw::Material>>;

}  // namespace nw::game
