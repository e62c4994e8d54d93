#pragma once
// Layer names, as project settings: one constant table for the whole program (kLayerNames below).
// The engine's own layers (Default, TransparentFX, Ignore Raycast, Water, UI, Environment for level
// geometry) and the game's (Player .. Ragdoll) are named there and nowhere else; content may write a
// layer by name.
//
//   const std::int32_t mask = LayerMask::GetMask({"Default", "Environment", "Door"});
//   const int layer = LayerMask::NameToLayer("Interactable");  // LayerMask::kInteractable
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nw {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kEnvironment = 8;  // walls, floors and ceilings built from a floor plan
    // The game's layers.
    static constexpr int kPlayer = 9;
    static constexpr int kItem = 10;          // things the player can pick up
    static constexpr int kInteractable = 11;  // things the player can use where they stand
    static constexpr int kEnemy = 12;
    static constexpr int kDoor = 13;
    static constexpr int kHideable = 14;  // lockers and the like the player hides in
    static constexpr int kTrigger = 15;   // volumes that react when something walks in
    static constexpr int kRagdoll = 16;
    static constexpr int kMinimap = 17;  // what only the phone's map camera draws

    // -1 for a name no layer has (and for the empty name).
    static constexpr int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static constexpr std::int32_t GetMask(std::initializer_list<std::string_view> names);
};

// Every layer's name, null for an unnamed one.
inline constexpr std::array<const char*, LayerMask::kLayerCount> kLayerNames = [] {
    std::array<const char*, LayerMask::kLayerCount> names{};
    names[LayerMask::kDefault] = "Default";
    names[LayerMask::kTransparentFX] = "TransparentFX";
    names[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    names[LayerMask::kWater] = "Water";
    names[LayerMask::kUI] = "UI";
    names[LayerMask::kEnvironment] = "Environment";
    names[LayerMask::kPlayer] = "Player";
    names[LayerMask::kItem] = "Item";
    names[LayerMask::kInteractable] = "Interactable";
    names[LayerMask::kEnemy] = "Enemy";
    names[LayerMask::kDoor] = "Door";
    names[LayerMask::kHideable] = "Hideable";
    names[LayerMask::kTrigger] = "Trigger";
    names[LayerMask::kRagdoll] = "Ragdoll";
    names[LayerMask::kMinimap] = "Minimap";
    return names;
}();

constexpr int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (const char* named = kLayerNames[static_cast<std::size_t>(i)]; named && named == name) return i;
    return -1;
}

inline std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    const char* name = kLayerNames[static_cast<std::size_t>(layer)];
    return name ? std::string(name) : std::string();
}

constexpr std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kLayerNames.size(); ++i)
            if (kLayerNames[i] && LayerMask::NameToLayer(kLayerNames[i]) != static_cast<int>(i)) return false;
        return true;
    }(),
    "no two layers share a name");

}  // namespace nw
