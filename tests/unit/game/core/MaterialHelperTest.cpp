/*
 * Checks how materials are collected from a transform subtree and how a highlight is switched on
 * and off on them. The fixture builds a small cabinet hierarchy with known renderers. Tests pass
 * its root to GetRenderers, feed the renderers to GetMaterials, and hand that list to the
 * highlight calls, so a wrong order or a copied material at one stage shows up in the next.
 */
#include "game/core/MaterialHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace nw::game {
namespace {

// Cabinet (two materials) > Door (one) > Handle (one, inactive), and a child without a renderer.
struct MaterialHelperTest : ::testing::Test {
    // Declared first because the members below are initialised in declaration order and each needs
    // the engine, or an object made from it, to exist already.
    Engine engine;
    GameObject& cabinet = engine.CreateGameObject("Cabinet");
    GameObject& door = engine.CreateGameObject("Door", &cabinet.transform());
    GameObject& handle = engine.CreateGameObject("Handle", &door.transform());
    MeshRenderer& cabinetRenderer = WithMaterials(cabinet, {Material("Wood"), Material("Metal")});
    MeshRenderer& doorRenderer = WithMaterials(door, {Material("Glass")});
    MeshRenderer& handleRenderer = WithMaterials(handle, {Material("Brass")});

    MaterialHelperTest() {
        engine.CreateGameObject("Label", &cabinet.transform());
        // The inactive handle tells the two forms of GetRenderers apart: the default call leaves
        // its renderer out, while passing true brings it in.
        handle.SetActive(false);
    }
    // Static so that the member initialisers above can call it before the fixture is fully built.
    // The returned reference points at the component held by the object.
    static MeshRenderer& WithMaterials(GameObject& object, std::vector<Material> materials) {
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMaterials(materials);
        return renderer;
    }
};

TEST_F(MaterialHelperTest, RenderersAndMaterialsOfASubtreeInOrder) {
    EXPECT_EQ(MaterialHelper::GetRenderers(cabinet.transform()),
              (std::vector<Renderer*>{&cabinetRenderer, &doorRenderer}));
    const auto renderers = MaterialHelper::GetRenderers(cabinet.transform(), true);
    ASSERT_EQ(renderers, (std::vector<Renderer*>{&cabinetRenderer, &doorRenderer, &handleRenderer}));

    const auto materials = MaterialHelper::GetMaterials(renderers);
    const MaterialHelper::MaterialList expected = {
        cabinetRenderer.materials()[0], cabinetRenderer.materials()[1], doorRenderer.materials()[0],
        handleRenderer.materials()[0]};
    EXPECT_EQ(materials, expected) << "the renderers' own instances, not copies";
    EXPECT_EQ(MaterialHelper::GetMaterials(doorRenderer), doorRenderer.materials());

    // The null entry must add nothing: one material from the door and two from the cabinet make 3.
    const std::vector<Ref<MeshRenderer>> configured = {doorRenderer, nullptr, cabinetRenderer};
    EXPECT_EQ(MaterialHelper::GetMaterials(configured).size(), 3u);
}

TEST_F(MaterialHelperTest, HighlightSwitchesEmissionAcrossTheSubtree) {
    const Color glow{1, 0.5f, 0, 1};
    const auto materials =
        MaterialHelper::GetMaterials(MaterialHelper::GetRenderers(cabinet.transform(), true));
    MaterialHelper::EnableHightlightOnMaterials(materials, glow);
    for (const auto& material : materials) {
        EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION")) << material->name();
        EXPECT_EQ(material->globalIlluminationFlags(), MaterialGlobalIlluminationFlags::None);
        EXPECT_EQ(material->GetColor("_EmissionColor"), glow);
    }

    // Runs on the materials highlighted above, so the checks below see a real change of state: the
    // keyword goes off and the flag moves from None to EmissiveIsBlack.
    MaterialHelper::DisableHighlightOnMaterial(materials);
    for (const auto& material : materials) {
        EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION")) << material->name();
        EXPECT_EQ(material->globalIlluminationFlags(), MaterialGlobalIlluminationFlags::EmissiveIsBlack);
        EXPECT_EQ(material->GetColor("_EmissionColor"), glow) << "the colour is left for the next highlight";
    }
    MaterialHelper::DisableHighlightOnMaterial({nullptr});  // an empty slot is skipped
}

}  // namespace
}  // namespace nw::game
