// The corridor scene: dark, lit by the flashlight in the middle of the picture. With
// NIGHTWARD_RENDER_OUT set to a folder the frames are saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/render/QualitySettings.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllTypes.h"

namespace nw::test {
namespace {

template <int Width, int Height>
class DemoSceneTestOf : public GlRenderTestOf<Width, Height> {
protected:
    using Base = GlRenderTestOf<Width, Height>;
    // A skip in the base's SetUp only returns from that function, so it has to be checked here
    // before the engine is used. The scenes are registered before one is loaded by name.
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        nw::test::RegisterAllTypes();
        library = std::make_unique<content::ContentLibrary>(*this->engine, NIGHTWARD_CONTENT_DIR);
        library->RegisterScenes();
        ASSERT_TRUE(this->engine->scenes().LoadScene("render-demo"));
    }
    void TearDown() override {
        // The library was built on the base's engine, so it goes before the base tears down. After
        // a skipped setup it is still null and the reset does nothing.
        library.reset();
        Base::TearDown();
    }
    Image Shot(int quality, const std::string& name) {
        this->render->SetQualityLevel(quality);
        const Image image = this->Frame(3);
        // The picture is returned for checking either way; the variable only adds a saved copy,
        // with `name` placed under its folder.
        if (const char* out = std::getenv("NIGHTWARD_RENDER_OUT"))
            WritePng(image, (std::filesystem::path(out) / name).string());
        return image;
    }
    std::unique_ptr<content::ContentLibrary> library;
};

using DemoSceneTest = DemoSceneTestOf<320, 180>;
using DemoSceneFullSizeTest = DemoSceneTestOf<1280, 720>;

TEST_F(DemoSceneTest, DarkCorridorLitByTheFlashlight) {
    for (int quality = 0; quality <= 2; ++quality) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        const Image image = Shot(quality, "render-demo-q" + std::to_string(quality) + ".png");
        // A 40 by 24 patch around the middle of the 320 by 180 picture, starting at 140, 78. The
        // corner patches are 24 square, so the far ones start at 296 and 156.
        const float centre = image.MeanBrightness(320 / 2 - 20, 180 / 2 - 12, 40, 24);
        const float corners =
            (image.MeanBrightness(0, 0, 24, 24) + image.MeanBrightness(296, 0, 24, 24) +
             image.MeanBrightness(0, 156, 24, 24) + image.MeanBrightness(296, 156, 24, 24)) /
            4;
        EXPECT_GT(centre, 25) << "the flashlight lights the middle";
        EXPECT_LT(corners, 20) << "the edges stay dark";
        EXPECT_LT(image.MeanBrightness(), 60) << "a dark scene overall";
    }
    // Reads the statistics of the last frame drawn, so this covers quality 2 only, where the loop
    // ended.
    EXPECT_TRUE(this->render->lastFrameStats().shadowMap);
}

// Makes pictures to look at and checks no pixels, so without a folder to save them in there is
// nothing to do.
TEST_F(DemoSceneFullSizeTest, Shots) {
    if (!std::getenv("NIGHTWARD_RENDER_OUT")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    for (int quality = 0; quality <= 2; ++quality)
        Shot(quality, "render-demo-1280-q" + std::to_string(quality) + ".png");
}

}  // namespace
}  // namespace nw::test
