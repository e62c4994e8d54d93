#pragma once
// Emission highlight on renderers' own materials: the glow on what the player aims at, on switches and
// panels, and under the enemies' dissolve.
#include <concepts>
#include <memory>
#include <ranges>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace nw::game {

class MaterialHelper {
public:
    using MaterialList = std::vector<std::shared_ptr<nw::Material>>;

    // Every renderer in the parent's subtree, the parent's own first, depth first.
    static std::vector<nw::Renderer*> GetRenderers(const nw::Transform& parent, bool includeInactive = false);

    // The renderers' own material instances, in renderer order. Takes any list of renderer pointers or
    // Refs; empty entries are skipped.
    template <class Renderers>
    requires std::ranges::range<Renderers>
    static MaterialList GetMaterials(const Renderers& meshRenderers) {
        MaterialList materials;
        for (const auto& renderer : meshRenderers)
            if (renderer) Append(*renderer, materials);
        return materials;
    }
    static MaterialList GetMaterials(const nw::Renderer& meshRenderer);

    static void EnableHightlightOnMaterial(nw::Material& material, const nw::Color& color);
    static void EnableHightlightOnMaterials(const MaterialList& materials, const nw::Color& color);
    // Switches emission off; "_EmissionColor" keeps its value.
    static void DisableHighlightOnMaterial(const MaterialList& materials);

private:
    static void Append(const nw::Renderer& renderer, MaterialList& materials);
};

}  // namespace nw::game
