#include "game/core/TransformHelper.h"

#include <vector>

#include "engine/core/Engine.h"

namespace nw::game {

void TransformHelper::DestroyChilds(nw::Transform& transform) {
    const std::vector<nw::Transform*> children = transform.children();
    for (nw::Transform* child : children) nw::Destroy(&child->gameObject());
}

bool TransformHelper::CompareLayermaskWithLayerIndex(std::int32_t layerMask, int index) {
    // Unsigned arithmetic: a negative index wraps like a mask count, and bit 31 is the sign bit.
    const std::uint32_t bit = static_cast<std::uint32_t>(index) & 31u;
    return ((static_cast<std::uint32_t>(layerMask) >> bit) & 1u) != 0;
}

}  // namespace nw::game
