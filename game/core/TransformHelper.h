#pragma once
// Hierarchy and layer helpers.
#include <cstdint>

#include "engine/core/Transform.h"

namespace nw::game {

class TransformHelper {
public:
    // Destroys the scene object of every direct child (at the end of the frame, as all destruction).
    static void DestroyChilds(nw::Transform& transform);
    // True when bit (index modulo 32) of the mask is set; -1 tests bit 31, 35 tests bit 3.
    static bool CompareLayermaskWithLayerIndex(std::int32_t layerMask, int index);
};

}  // namespace nw::game
