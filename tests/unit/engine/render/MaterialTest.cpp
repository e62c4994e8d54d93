/*
 * Checks a material's properties and keywords, and that renderers given the same material do not
 * share its state.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace nw {
namespace {

TEST(MaterialTest, PropertiesAndKeywordsByName) {
    Material material("Tile");
    EXPECT_EQ(material.shaderName(), "Standard");
    EXPECT_FALSE(material.HasProperty("_EmissionColor"));
    // Reading a property that was never set is allowed and gives a default, black or 0.
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Black());
    EXPECT_FLOAT_EQ(material.GetFloat("_Dissolve"), 0);
    EXPECT_EQ(material.globalIlluminationFlags(), MaterialGlobalIlluminationFlags::EmissiveIsBlack);

    material.SetColor("_EmissionColor", {1, 0, 0, 1});
    material.SetColor("_EmissionColor", {0, 1, 0, 1});
    material.SetFloat("_Dissolve", 0.25f);
    EXPECT_TRUE(material.HasProperty("_EmissionColor"));
    EXPECT_TRUE(material.HasProperty("_Dissolve"));
    // The second SetColor replaces the first, so green is left and not a mix.
    EXPECT_EQ(material.GetColor("_EmissionColor"), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(material.GetFloat("_Dissolve"), 0.25f);

    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_EMISSION");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    // Keywords are a set, not a count: enabled twice, one disable is enough to turn it off.
    // Disabling one that was never on does nothing and leaves no entry behind.
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_NEVER_SET");
    EXPECT_TRUE(material.enabledKeywords().empty());

    EXPECT_EQ(EnumName(MaterialGlobalIlluminationFlags::AnyEmissive), "AnyEmissive");
}

TEST(MaterialTest, RenderersHoldTheirOwnInstances) {
    Engine engine;
    const Material shared("Wall");
    auto& left = engine.CreateGameObject("Left").AddComponent<MeshRenderer>();
    auto& right = engine.CreateGameObject("Right").AddComponent<MeshRenderer>();
    EXPECT_EQ(left.material(), nullptr);
    left.SetMaterials({shared});
    right.SetMaterials({shared, Material("Trim")});
    // SetMaterials stores copies, so a change through left's pointer reaches neither right nor
    // `shared`.
    left.material()->EnableKeyword("_EMISSION");
    EXPECT_FALSE(right.material()->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(shared.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(right.materials().size(), 2u);
    // material() is the first entry of materials(), the same object and not another copy; with no
    // materials set it is null.
    EXPECT_EQ(right.material(), right.materials().front());
    EXPECT_EQ(right.materials()[1]->name(), "Trim");
}

}  // namespace
}  // namespace nw
