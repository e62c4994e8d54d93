#pragma once
// Layer names, as project settings: one table for the whole program. The engine names its own
// layers (Default, TransparentFX, Ignore Raycast, Water, UI, Environment for level geometry); the
// game names the rest once at start-up. Content may write a layer by name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nw {

class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kEnvironment = 8;  // walls, floors and ceilings built from a floor plan

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names (or renames) a layer; false for a layer outside 0..31, an empty name or one another layer
    // already has.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace nw
