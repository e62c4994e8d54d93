// The post-processing volume as the game drives it: vignette, depth of field, bloom.
#include <gtest/gtest.h>

#include "engine/render/PostProcessVolume.h"
#include "tests/render/RenderFixture.h"

namespace nw::test {
namespace {

class RenderPostProcessTest : public GlRenderTest {
protected:
    PostProcessVolume& AddVolume() {
        return engine->CreateGameObject("Volume").AddComponent<PostProcessVolume>();
    }
    // Columns across the middle row whose brightness lies strictly between dark and bright: how
    // soft the edge between a white and a black half is.
    int SoftColumns(const Image& image) const {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) {
            const int v = image.At(x, kHeight / 2).g;
            if (v > 30 && v < 200) ++n;
        }
        return n;
    }
};

TEST_F(RenderPostProcessTest, VignetteDarkensTheCornersByItsIntensity) {
    AddCamera();
    AddBox({0, 0, 3}, {20, 20, 0.1f}, {0.8f, 0.8f, 0.8f, 1}, "Unlit");
    PostProcessVolume& volume = AddVolume();
    const Image plain = Frame();
    const auto corner = [](const Image& i) { return i.MeanBrightness(0, 0, 8, 8); };
    const auto middle = [&](const Image& i) {
        return i.MeanBrightness(kWidth / 2 - 4, kHeight / 2 - 4, 8, 8);
    };
    volume.profile.vignette = Vignette{};
    volume.TryGetVignette()->intensity = 0.3f;
    const Image light = Frame();
    volume.TryGetVignette()->intensity = 0.7f;
    const Image heavy = Frame();
    EXPECT_NEAR(corner(plain), middle(plain), 3);
    EXPECT_LT(corner(light), corner(plain) - 10);
    EXPECT_LT(corner(heavy), corner(light) - 10);
    EXPECT_NEAR(middle(heavy), middle(plain), 4) << "the middle stays as it is";
    volume.TryGetVignette()->active = false;
    EXPECT_NEAR(corner(Frame()), corner(plain), 3);
}

TEST_F(RenderPostProcessTest, FocalLength300BlursTheViewAndTheRestingValueDoesNot) {
    // Full resolution: at a reduced render scale this small picture blurs by under a pixel.
    render->SetQualityLevel(2);
    AddCamera();
    // A white half and a black half, both 3 m away.
    AddBox({-5, 0, 3}, {10, 10, 0.1f}, {1, 1, 1, 1}, "Unlit");
    AddBox({5, 0, 3}, {10, 10, 0.1f}, {0, 0, 0, 1}, "Unlit");
    PostProcessVolume& volume = AddVolume();
    volume.profile.depthOfField = DepthOfField{};
    DepthOfField& dof = *volume.TryGetDepthOfField();
    dof.focusDistance = 10;
    dof.focalLength = 10;  // the game's resting value: focal length = focus distance
    const int resting = SoftColumns(Frame());
    dof.focalLength = 300;
    const int blurred = SoftColumns(Frame());
    EXPECT_LE(resting, 2) << "sharp";
    EXPECT_GE(blurred, 4) << "a strong blur over the edge";
    // Focused on the wall itself, the wall stays sharp even at 300.
    dof.focusDistance = 3;
    EXPECT_LE(SoftColumns(Frame()), 2);
}

TEST_F(RenderPostProcessTest, BloomSpreadsAGlowOnlyWhenOnAndAllowedByTheQuality) {
    AddCamera();
    // Levels at full scale, so the glow of this small picture spans pixels whatever the tuning.
    std::vector<QualityLevel> levels = DefaultQualityLevels();
    for (QualityLevel& level : levels) level.renderScale = 1;
    render->SetQualityLevels(levels);
    AddBox({0, 0, 5}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1}, "Unlit").SetEmissionColor({1, 1, 1, 1});
    PostProcessVolume& volume = AddVolume();
    const auto halo = [&](const Image& i) { return i.MeanBrightness(kWidth / 2 + 8, kHeight / 2 - 3, 6, 6); };
    const float none = halo(Frame());
    volume.profile.bloom = Bloom{};
    volume.TryGetBloom()->intensity = 2;
    volume.TryGetBloom()->threshold = 0.5f;
    render->SetQualityLevel(1);
    const float bloomed = halo(Frame());
    EXPECT_GT(bloomed, none + 4) << "light bleeds around the bright box";
    render->SetQualityLevel(0);
    EXPECT_NEAR(halo(Frame()), none, 1.5f) << "Low has no bloom";
    render->SetQualityLevel(1);
    volume.TryGetBloom()->active = false;
    EXPECT_NEAR(halo(Frame()), none, 1.5f) << "switched off in the profile";
}

TEST_F(RenderPostProcessTest, TheHighestPriorityVolumeThatAppliesWins) {
    AddCamera();
    AddBox({0, 0, 3}, {20, 20, 0.1f}, {0.8f, 0.8f, 0.8f, 1}, "Unlit");
    PostProcessVolume& global = AddVolume();
    global.profile.vignette = Vignette{};
    global.TryGetVignette()->intensity = 0;
    // A local volume elsewhere does not apply; one around the camera does, by priority.
    PostProcessVolume& local = AddVolume();
    local.isGlobal = false;
    local.priority = 5;
    local.profile.vignette = Vignette{};
    local.TryGetVignette()->intensity = 0.8f;
    local.transform().SetPosition({10, 0, 0});
    const float far = Frame().MeanBrightness(0, 0, 8, 8);
    local.transform().SetPosition({0, 0, 0});
    local.transform().SetLocalScale({4, 4, 4});
    const float inside = Frame().MeanBrightness(0, 0, 8, 8);
    EXPECT_GT(far, 150);
    EXPECT_LT(inside, far - 40);
}

}  // namespace
}  // namespace nw::test
