/*
 * Collects materials from renderers and switches their emission on or off as a highlight. Callers
 * gather a list once with GetMaterials and pass it to both the enable and disable calls, since no
 * state is kept here.
 */
#include "game/core/MaterialHelper.h"

#include "engine/core/GameObject.h"

namespace nw::game {

namespace {
// The keyword switches emission on and off, while the property holds its colour.
constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionColor = "_EmissionColor";
}  // namespace

std::vector<nw::Renderer*> MaterialHelper::GetRenderers(const nw::Transform& parent, bool includeInactive) {
    return parent.gameObject().GetComponentsInChildren<nw::Renderer>(includeInactive);
}

MaterialHelper::MaterialList MaterialHelper::GetMaterials(const nw::Renderer& meshRenderer) {
    MaterialList materials;
    Append(meshRenderer, materials);
    return materials;
}

// Copies the shared pointers, not the materials, so a change made through the list shows on the
// renderer. Empty slots are copied too, which is why the list methods test each entry.
void MaterialHelper::Append(const nw::Renderer& renderer, MaterialList& materials) {
    materials.insert(materials.end(), renderer.materials().begin(), renderer.materials().end());
}

void MaterialHelper::EnableHightlightOnMaterial(nw::Material& material, const nw::Color& color) {
    material.EnableKeyword(kEmissionKeyword);
    material.SetGlobalIlluminationFlags(nw::MaterialGlobalIlluminationFlags::None);
    material.SetColor(kEmissionColor, color);
}

void MaterialHelper::EnableHightlightOnMaterials(const MaterialList& materials, const nw::Color& color) {
    for (const auto& material : materials)
        if (material) EnableHightlightOnMaterial(*material, color);
}

// Undoes both the keyword and the illumination flag set when enabling.
void MaterialHelper::DisableHighlightOnMaterial(const MaterialList& materials) {
    for (const auto& material : materials) {
        if (!material) continue;
        material->DisableKeyword(kEmissionKeyword);
        material->SetGlobalIlluminationFlags(nw::MaterialGlobalIlluminationFlags::EmissiveIsBlack);
    }
}

}  // namespace nw::game
