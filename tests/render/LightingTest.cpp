// What the lights, materials and quality levels do to the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/LightFlicker.h"
#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

// Draws small scenes through the fixture's helpers and judges each picture by the mean brightness
// of pixel windows or by counting pixels. The tests mostly compare frames of one scene before and
// after a single change, so camera and geometry must stay put between the frames compared. What
// the picture can't tell, such as how many draw calls it took or whether a shadow map was made, is
// read from the render statistics; these describe the last frame only and have to be read before
// the next one is drawn.
class RenderLightingTest : public GlRenderTest {
protected:
    // A grey room seen from its middle with a flashlight on the camera.
    Light& FlashlightRoom() {
        AddRoom();
        AddCamera();
        Light& flashlight = AddSpot({0, 0, 0}, {0, 0, 0}, 12, 36);
        flashlight.shadows = LightShadows::Soft;
        return flashlight;
    }
    // The 24 x 16 pixel window starts 12 left of and 8 above the middle, so it is centred on the
    // camera's axis, where the flashlight points.
    float Centre(const Image& image) const {
        return image.MeanBrightness(kWidth / 2 - 12, kHeight / 2 - 8, 24, 16);
    }
    // Averages two full-height strips, each 16 pixels wide, at the left and right borders. The top
    // and bottom borders between them are not looked at.
    float Edges(const Image& image) const {
        return (image.MeanBrightness(0, 0, 16, kHeight) + image.MeanBrightness(kWidth - 16, 0, 16, kHeight)) /
               2;
    }
};

TEST_F(RenderLightingTest, FlashlightLightsTheCentreAndLeavesTheEdgesDark) {
    Light& flashlight = FlashlightRoom();
    const Image on = Frame();
    EXPECT_GT(Centre(on), 60);
    EXPECT_LT(Edges(on), 12);
    EXPECT_GT(Centre(on), Edges(on) * 4);

    flashlight.SetEnabled(false);
    const Image off = Frame();
    EXPECT_LT(off.MeanBrightness(), 6) << "with the flashlight off only the near-black ambient is left";
    EXPECT_LT(Centre(off), 6);
}

TEST_F(RenderLightingTest, SpotConeAnglesAndIntensityChangeFromFrameToFrame) {
    Light& flashlight = FlashlightRoom();
    const float normal = Centre(Frame());
    flashlight.intensity = 3;
    const float dimmed = Centre(Frame());
    // The intensity falls to a quarter, from 12 to 3, but the bound asks only for a drop below
    // 70%, so the test does not depend on screen brightness following intensity in proportion.
    EXPECT_LT(dimmed, normal * 0.7f);
    // A wider cone reaches the walls at the sides.
    flashlight.intensity = 12;
    // A new baseline is taken once the intensity is back at 12, so that only the two cone angles
    // differ between this frame and the next.
    const float narrowEdges = Edges(Frame());
    flashlight.spotAngle = 150;
    flashlight.innerSpotAngle = 120;
    EXPECT_GT(Edges(Frame()), narrowEdges + 5);
}

TEST_F(RenderLightingTest, PointLampFollowsItsIntensityEveryFrame) {
    AddRoom();
    AddCamera();
    GameObject& lamp = engine->CreateGameObject("Lamp");
    lamp.transform().SetPosition({0, 2, 5});
    Light& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.range = 8;
    light.intensity = 4;
    const float bright = Frame().MeanBrightness();
    light.intensity = 0.5f;
    const float dim = Frame().MeanBrightness();
    // The intensity falls eightfold, from 4 to 0.5; a factor of three in the whole picture is
    // enough to pass.
    EXPECT_GT(bright, dim * 3);
    // A flickering lamp changes from frame to frame.
    LightFlicker& flicker = lamp.AddComponent<LightFlicker>();
    flicker.dropoutChance = 0;
    // The dim frame left the lamp at 0.5. The full 4 is put back before the flicker runs its first
    // frame, and 4 is also the ceiling that the last check holds the flickering value to.
    light.intensity = 4;
    Frame(1);
    const float a = Frame(3).MeanBrightness();
    const float b = Frame(3).MeanBrightness();
    EXPECT_NE(a, b);
    EXPECT_LT(light.intensity, 4.001f);
}

TEST_F(RenderLightingTest, EmissionKeywordBrightensAnObjectInTheDark) {
    AddCamera();
    MeshRenderer& box = AddBox({0, 0, 4}, {1.5f, 1.5f, 1.5f}, {0.5f, 0.5f, 0.5f, 1});
    // The scene has neither a room nor a light, so whatever brightness the box gains later can
    // come only from its emission.
    const float unlit = Centre(Frame());
    EXPECT_LT(unlit, 8);
    box.material()->SetColor("_EmissionColor", {0.9f, 0.5f, 0.2f, 1});
    EXPECT_LT(Centre(Frame()), 8) << "the colour alone does nothing without the keyword";
    box.material()->EnableKeyword("_EMISSION");
    const Image glowing = Frame();
    EXPECT_GT(Centre(glowing), 80);
    const Rgba8 p = glowing.At(kWidth / 2, kHeight / 2);
    // The box's own colour is an even grey, so red above blue has to come from the emission's 0.9
    // against 0.2.
    EXPECT_GT(p.r, p.b) << "in the emission colour";
    // The emission colour stays set here; the keyword alone takes the glow away again.
    box.material()->DisableKeyword("_EMISSION");
    EXPECT_LT(Centre(Frame()), 8);
}

TEST_F(RenderLightingTest, DissolveOneIsGoneZeroIsWholeAndHalfIsEatenAway) {
    AddCamera();
    MeshRenderer& box = AddBox({0, 0, 4}, {2.5f, 2.5f, 2.5f}, {1, 1, 1, 1}, "Unlit");
    Material& m = *box.material();
    m.SetColor("_EdgeColor", {1, 0.3f, 0, 1});
    // Counts the pixels with red above 100 in the middle 40 x 40 block, which the whole box
    // covers. The edge colour has full red too, so a glowing edge counts as covered and only real
    // holes lower the number.
    const auto covered = [&](const Image& image) {
        int n = 0;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
            for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) n += image.At(x, y).r > 100 ? 1 : 0;
        return n;
    };
    m.SetFloat("_Dissolve", 0);
    EXPECT_EQ(covered(Frame()), 40 * 40);
    m.SetFloat("_Dissolve", 0.5f);
    const int half = covered(Frame());
    // The exact share depends on the dissolve pattern, so anything between 160 and 1440 of the
    // 1600 pixels passes.
    EXPECT_GT(half, 40 * 40 / 10);
    EXPECT_LT(half, 40 * 40 * 9 / 10);
    m.SetFloat("_Dissolve", 1);
    EXPECT_EQ(covered(Frame()), 0);
    // The box is the only renderer in the scene, so zero draws means it was skipped before
    // drawing, not drawn with every pixel thrown away.
    EXPECT_EQ(render->lastFrameStats().draws, 0) << "a dissolved object is not drawn at all";
}

TEST_F(RenderLightingTest, DissolveWorksOnTheLitDissolveShaderWithItsEdgeGlow) {
    AddCamera();
    Light& light = AddSpot({0, 0, 0}, {0, 0, 0}, 8, 60);
    (void)light;
    MeshRenderer& box = AddBox({0, 0, 4}, {2.5f, 2.5f, 2.5f}, {0.2f, 0.2f, 0.8f, 1}, "Dissolve");
    Material& m = *box.material();
    m.SetColor("_EdgeColor", {1, 0.2f, 0, 1});
    m.SetFloat("_Dissolve", 0.45f);
    const Image image = Frame();
    int edge = 0, gone = 0;
    for (int y = kHeight / 2 - 35; y < kHeight / 2 + 35; ++y)
        for (int x = kWidth / 2 - 35; x < kWidth / 2 + 35; ++x) {
            const Rgba8 p = image.At(x, y);
            // The box is blue, so a pixel whose red beats its blue by more than 40 can't be its
            // lit surface.
            if (p.r > 120 && p.r > p.b + 40) ++edge;
            // The channels are summed, so (4, 4, 4) counts as a hole and (5, 5, 5) does not.
            if (p.r + p.g + p.b < 15) ++gone;
        }
    EXPECT_GT(edge, 10) << "the edge glows in _EdgeColor";
    EXPECT_GT(gone, 100) << "holes show the dark behind";
}

TEST_F(RenderLightingTest, QualityLevelsAllRenderAndShadowsComeFromMedUp) {
    // The spot beside the camera; a small box in its beam throws a shadow on the far wall at a
    // point the camera sees past the box.
    AddRoom();
    Camera& camera = AddCamera({1.5f, 0, 0});
    Light& spot = AddSpot({0, 0, 0}, {0, 0, 0}, 30, 50);
    spot.shadows = LightShadows::Hard;
    AddBox({0, 0, 4}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.6f, 0.6f, 1});
    engine->RunFrame(1.0 / 60);
    // The point lies on the beam's axis behind the box. The camera's sight line to it crosses z =
    // 4 at x = 1.5 * (1 - 4 / 7.89), about 0.74, clear of the box's half width of 0.4.
    const Vector3 shadowed = camera.WorldToScreenPoint({0, 0, 7.89f});
    // Screen points count y upwards from the bottom while image rows run downwards, hence the
    // flip: y = 0 becomes row kHeight - 1.
    const int sx = static_cast<int>(shadowed.x), sy = kHeight - 1 - static_cast<int>(shadowed.y);
    // The margin keeps the 5 x 5 window read below inside the picture.
    ASSERT_TRUE(sx > 5 && sx < kWidth - 5 && sy > 5 && sy < kHeight - 5);
    float brightness[3];
    for (int q = 0; q <= 2; ++q) {
        render->SetQualityLevel(q);
        const Image image = Frame();
        brightness[q] = image.MeanBrightness(sx - 2, sy - 2, 5, 5);
        EXPECT_GT(image.MeanBrightness(), 10) << "quality " << q << " renders";
        EXPECT_EQ(render->lastFrameStats().shadowMap, q > 0);
    }
    EXPECT_GT(brightness[0], 40) << "Low has no shadows: the wall there is lit";
    EXPECT_LT(brightness[1], brightness[0] * 0.3f) << "Med: in the box's shadow";
    EXPECT_LT(brightness[2], brightness[0] * 0.3f) << "High: in the box's shadow";
}

TEST_F(RenderLightingTest, MergingSmallDrawsChangesTheDrawCallsNotThePicture) {
    // A row of crates of two colours, one mirrored, under a shadowing spot, inside the room.
    AddRoom();
    AddCamera({0, 1, -2}, {15, 0, 0});
    Light& spot = AddSpot({0.5f, 1.5f, -1}, {20, 0, 0}, 25, 70);
    spot.shadows = LightShadows::Hard;
    for (int i = 0; i < 6; ++i) {
        const Color color = i % 2 ? Color{0.7f, 0.5f, 0.3f, 1} : Color{0.4f, 0.6f, 0.7f, 1};
        MeshRenderer& crate = AddBox({-2.5f + i, -3.5f + 0.2f * i, 2 + 0.5f * i}, {0.8f, 0.8f, 0.8f}, color);
        // A negative scale on one axis reverses the triangles' winding; a merge that overlooked
        // this would show the crate inside out and fail the pixel comparison.
        if (i == 3) crate.transform().SetLocalScale({-0.8f, 0.8f, 0.8f});
    }
    render->SetQualityLevel(1);
    const Image merged = Frame();
    // Kept as a copy, because the frame without batching replaces the service's statistics.
    const RenderStats withBatches = render->lastFrameStats();
    render->SetBatching(false);
    const Image separate = Frame();
    const RenderStats without = render->lastFrameStats();
    EXPECT_EQ(withBatches.draws, without.draws) << "the same renderers are drawn";
    EXPECT_EQ(without.drawCalls, without.draws);
    // Merging has to save at least five calls.
    EXPECT_LT(withBatches.drawCalls, without.drawCalls - 4);
    EXPECT_GT(merged.MeanBrightness(), 5) << "lit";
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 a = merged.At(x, y), b = separate.At(x, y);
            if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3) ++differing;
        }
    // A channel may be off by 3 without counting, and one pixel in 500 may be off by more.
    EXPECT_LE(differing, kWidth * kHeight / 500) << "the same picture, to rounding";
}

}  // namespace
}  // namespace nw::test
