/*
 * Maps layer names to numbers 0..31 and back through one table shared by the whole program. Every
 * public call that reads or writes the table does so under its mutex, and Find does the searching
 * for both lookup and renaming.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <mutex>

namespace nw {

namespace {

struct LayerTable {
    std::mutex mutex;
    std::array<std::string, 32> names{};
    LayerTable() {
        names[LayerMask::kDefault] = "Default";
        names[1] = "TransparentFX";
        names[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
        names[4] = "Water";
        names[LayerMask::kUI] = "UI";
        names[LayerMask::kEnvironment] = "Environment";
    }
};

// Built on first use, which C++ guarantees happens once even when several threads arrive together.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

// The caller must hold the table's mutex. Unnamed slots are skipped, so an empty name gives -1
// instead of the first free layer.
int Find(const LayerTable& table, std::string_view name) {
    for (int i = 0; i < 32; ++i)
        if (!table.names[static_cast<std::size_t>(i)].empty() &&
            table.names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return Find(table, name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return table.names[static_cast<std::size_t>(layer)];
}

// Layer n becomes bit n: "Default" (0) and "Water" (4) give 1 + 16 = 17. The bits are gathered
// unsigned so that layer 31 can use the top one.
std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31 || name.empty()) return false;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    // Calls Find, not NameToLayer, which would lock the mutex a second time. Giving a layer the
    // name it already has succeeds; a name held by another layer is refused.
    const int existing = Find(table, name);
    if (existing >= 0 && existing != layer) return false;
    table.names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace nw
