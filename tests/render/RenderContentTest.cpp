// The render components as content describes them, loaded headless with the null backend.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightFlicker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderService.h"
#include "tests/support/AllTypes.h"

namespace nw {
namespace {

// Runs scenes through an engine that draws no pixels, and checks the components that loading
// produced together with the statistics the render service records for each frame. The fixture
// registers types and scenes, and each of its tests then loads the scene it needs; the
// RenderServiceTest cases build their objects in code on an engine of their own. Statistics belong
// to the last frame run, so a frame has to be stepped between a change and the check on them,
// while levels and material values can be read back at once.
class RenderContentTest : public ::testing::Test {
protected:
    RenderContentTest() {
        nw::test::RegisterAllTypes();
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
        library->RegisterScenes();
    }
    GameObject& Object(const char* name) {
        GameObject* go = engine.Find(name);
        EXPECT_TRUE(go) << name;
        return *go;
    }
    // Declared before the library, which is built on it: members are destroyed in reverse order,
    // so the library goes first.
    Engine engine;
    std::unique_ptr<content::ContentLibrary> library;
};

TEST_F(RenderContentTest, TheDemoCorridorLoadsWithItsMaterialsLightsAndVolume) {
    ASSERT_TRUE(engine.scenes().LoadScene("render-demo"));
    engine.RunFrames(3);
    RenderService& render = RenderService::Of(engine);
    EXPECT_FALSE(render.drawsPixels());

    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().name(), "Camera");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 62);

    const MeshRenderer* floor = Object("Floor2").GetComponent<MeshRenderer>();
    ASSERT_TRUE(floor && floor->material());
    EXPECT_EQ(floor->primitive(), PrimitiveMesh::Box);
    // Compares identity, not content: the material has to hold the very texture the service
    // shares, not a copy of it.
    EXPECT_EQ(floor->material()->mainTexture(), render.SharedTexture(GeneratedTexture::FloorTiles));
    EXPECT_FLOAT_EQ(floor->material()->GetFloat("_WorldUV"), 1.2f);
    EXPECT_EQ(floor->mesh(), Object("Floor3").GetComponent<MeshRenderer>()->mesh()) << "one shared box";

    const Light* flashlight =
        Object("Camera").transform().Find("Flashlight")->gameObject().GetComponent<Light>();
    ASSERT_TRUE(flashlight);
    EXPECT_EQ(flashlight->type, LightType::Spot);
    EXPECT_EQ(flashlight->shadows, LightShadows::Soft);
    EXPECT_FLOAT_EQ(flashlight->spotAngle, 70);

    // The flickering tube glows through its material and dims with its lamp.
    const MeshRenderer* tube =
        Object("LampA").transform().Find("Tube")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(tube);
    EXPECT_TRUE(tube->material()->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(tube->shader(), "Unlit");
    const LightFlicker* flicker = Object("LampA").GetComponent<LightFlicker>();
    ASSERT_TRUE(flicker);
    // The flicker keeps changing the intensity, so only its upper limit can be checked, with a
    // little room for rounding.
    EXPECT_LT(Object("LampA").GetComponent<Light>()->intensity, 2.2f + 1e-4f);

    const PostProcessVolume* volume = Object("Environment").GetComponent<PostProcessVolume>();
    // Each effect is optional in a profile, so all three are tested before they are dereferenced
    // below.
    ASSERT_TRUE(volume && volume->profile.vignette && volume->profile.depthOfField && volume->profile.bloom);
    EXPECT_FLOAT_EQ(volume->profile.vignette->intensity, 0.38f);
    EXPECT_FLOAT_EQ(volume->profile.depthOfField->focalLength, 10);
    EXPECT_FLOAT_EQ(render.environment().fogDensity, 0.075f);

    const RenderStats& stats = render.lastFrameStats();
    EXPECT_EQ(stats.views, 1);
    // Draws and lights are checked as lower bounds, which leaves the scene free to gain objects.
    EXPECT_GT(stats.draws, 20);
    EXPECT_GE(stats.lights, 2);
    EXPECT_TRUE(stats.shadowMap) << "the default quality (Med) draws the flashlight's shadows";
}

TEST_F(RenderContentTest, QualityLevelsSwitchAtRunTime) {
    ASSERT_TRUE(engine.scenes().LoadScene("render-demo"));
    engine.RunFrames(2);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Med", "High"}));
    // Levels are indices into the names above, so 1 is Med.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetQualityLevel(0);
    // The shadow map flag changes only when a frame has run at the new level.
    engine.Step();
    EXPECT_FALSE(RenderService::Of(engine).lastFrameStats().shadowMap);
    // Levels outside 0 to 2 are pulled to the nearest end: 7 becomes 2, and -3 further down
    // becomes 0.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "clamped";
    engine.Step();
    EXPECT_TRUE(RenderService::Of(engine).lastFrameStats().shadowMap);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(RenderServiceTest, TheStrongestLightsAreKeptAndOnlyASpotCastsShadows) {
    Engine engine;
    RenderService& render = RenderService::Of(engine);
    engine.CreateGameObject("Camera").AddComponent<Camera>();
    for (int i = 0; i < 40; ++i) {
        GameObject& go = engine.CreateGameObject("Lamp");
        // Lays the lamps out in five rows of eight; i / 8 is an integer division. Lamp 13 stands
        // at x = 5 - 4 = 1 and z = 3 + 1 = 4.
        go.transform().SetPosition({static_cast<float>(i % 8) - 4, 0, 3.0f + i / 8});
        Light& light = go.AddComponent<Light>();
        light.intensity = 1;
        light.shadows = LightShadows::Hard;  // point lights never use the shadow map
    }
    engine.Step();
    // This holds only while there are at least as many lamps as the limit; raising
    // kMaxLightsPerView beyond 40 calls for more lamps here.
    EXPECT_EQ(render.lastFrameStats().lights, kMaxLightsPerView);
    EXPECT_FALSE(render.lastFrameStats().shadowMap);
    // The lamps already fill the limit, so the spot has to win a place among them before it can
    // cast a shadow.
    GameObject& spot = engine.CreateGameObject("Flashlight");
    Light& light = spot.AddComponent<Light>();
    light.type = LightType::Spot;
    light.shadows = LightShadows::Soft;
    engine.Step();
    EXPECT_TRUE(render.lastFrameStats().shadowMap);
    light.intensity = 0;
    engine.Step();
    EXPECT_FALSE(render.lastFrameStats().shadowMap) << "a spot at intensity 0 lights nothing";
}

TEST(RenderServiceTest, MaterialValuesOfAMeshRendererLiveInItsFirstMaterial) {
    Engine engine;
    MeshRenderer& r = engine.CreateGameObject("Box").AddComponent<MeshRenderer>();
    // A new renderer has no material and reports white; the first setter creates the material.
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_EQ(r.color(), Color::White());
    r.SetColor({0.5f, 0.25f, 1, 1});
    ASSERT_TRUE(r.material());
    EXPECT_EQ(r.material()->color(), (Color{0.5f, 0.25f, 1, 1}));
    r.SetEmissionColor({1, 0.5f, 0, 1});
    r.SetEmissionIntensity(2);
    EXPECT_TRUE(r.material()->IsKeywordEnabled("_EMISSION"));
    // The intensity is multiplied into the stored colour, (1, 0.5, 0) * 2 = (2, 1, 0), while alpha
    // stays 1.
    EXPECT_EQ(r.material()->GetColor("_EmissionColor"), (Color{2, 1, 0, 1}));
    // Black switches the keyword off again, so callers need not do it themselves.
    r.SetEmissionColor(Color::Black());
    EXPECT_FALSE(r.material()->IsKeywordEnabled("_EMISSION"));
    r.SetTexture(GeneratedTexture::Grime);
    EXPECT_EQ(r.material()->mainTexture(), RenderService::Of(engine).SharedTexture(GeneratedTexture::Grime));
    r.SetTextureScale({2, 3});
    EXPECT_EQ(r.material()->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(r.material()->mainTextureOffset(), Vector2(0, 0));
    r.SetDissolve(0.4f);
    EXPECT_FLOAT_EQ(r.material()->GetFloat("_Dissolve"), 0.4f);
    r.SetMesh(Mesh::CreateSphere(2));
    // A mesh set by hand replaces the primitive, so the kind falls back to None.
    EXPECT_EQ(r.primitive(), PrimitiveMesh::None);
    r.transform().SetPosition({1, 0, 0});
    // The sphere's argument is its radius: centre 1 plus radius 2 gives 3.
    EXPECT_NEAR(r.worldBounds().max().x, 3, 1e-4f);
}

}  // namespace
}  // namespace nw
