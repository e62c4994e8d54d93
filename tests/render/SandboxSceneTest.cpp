// The level viewer's sandbox wing as a player first sees it: the corridor in the flashlight's beam,
// and nearly nothing once the flashlight is off. With NIGHTWARD_RENDER_OUT set to a folder the frames
// are saved there (docs/ holds two of them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/core/LayerMask.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllTypes.h"
#include "tools/levelviewer/LevelViewer.h"

namespace nw::test {
namespace {

template <int Width, int Height>
class SandboxSceneTestOf : public GlRenderTestOf<Width, Height> {
protected:
    using Base = GlRenderTestOf<Width, Height>;
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        this->window_->AttachEngine(*this->engine);  // the interface is drawn too, as in the game
        test::RegisterAllTypes();
        library = std::make_unique<content::ContentLibrary>(*this->engine, NIGHTWARD_CONTENT_DIR);
        library->RegisterScenes();
        ASSERT_TRUE(this->engine->scenes().LoadScene("sandbox"));
        this->engine->RunFrame(1.0 / 60.0);
        viewer = this->engine->template FindObjectOfType<levelviewer::LevelViewer>();
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override {
        library.reset();
        Base::TearDown();
    }
    Image Shot(const std::string& name, int frames = 3) {
        const Image image = this->Frame(frames);
        if (const char* out = std::getenv("NIGHTWARD_RENDER_OUT"))
            WritePng(image, (std::filesystem::path(out) / name).string());
        return image;
    }
    float Corners(const Image& image) const {
        const int w = Width, h = Height, s = Height / 8;
        return (image.MeanBrightness(0, 0, s, s) + image.MeanBrightness(w - s, 0, s, s) +
                image.MeanBrightness(0, h - s, s, s) + image.MeanBrightness(w - s, h - s, s, s)) /
               4;
    }
    std::unique_ptr<content::ContentLibrary> library;
    levelviewer::LevelViewer* viewer = nullptr;
};

using SandboxSceneTest = SandboxSceneTestOf<320, 180>;
using SandboxSceneFullSizeTest = SandboxSceneTestOf<1280, 720>;

TEST_F(SandboxSceneTest, TheFlashlightLightsTheCorridorAndWithoutItTheWingIsDark) {
    ASSERT_TRUE(viewer->flashlightOn());
    const Image lit = Shot("sandbox-flashlight-on.png");
    const float centre = lit.MeanBrightness(320 / 2 - 30, 180 / 2 - 10, 60, 40);
    EXPECT_GT(centre, 20) << "the beam lights the corridor ahead";
    EXPECT_LT(Corners(lit), 8) << "the edges stay dark";
    EXPECT_GT(centre, 3 * Corners(lit));

    viewer->ToggleFlashlight();
    ASSERT_FALSE(viewer->flashlightOn());
    const Image dark = Shot("sandbox-flashlight-off.png");
    EXPECT_LT(dark.MeanBrightness(), 8) << "a weak lamp down the corridor is all that is left";
    EXPECT_LT(dark.MeanBrightness(), lit.MeanBrightness() / 2);
}

TEST_F(SandboxSceneTest, EveryQualityLevelDrawsTheWing) {
    for (int quality = 0; quality <= 2; ++quality) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        this->render->SetQualityLevel(quality);
        const Image image = Shot("sandbox-q" + std::to_string(quality) + ".png");
        EXPECT_GT(image.MeanBrightness(320 / 2 - 30, 180 / 2 - 10, 60, 40), 20);
        EXPECT_EQ(this->render->lastFrameStats().shadowMap, quality > 0) << "shadows from Med up";
    }
}

TEST_F(SandboxSceneTest, RoomsTheCameraCannotSeeIntoAreLeftOutAndThePictureStaysTheSame) {
    this->render->SetQualityLevel(1);
    this->Frame(2);
    Camera* camera = this->engine->template FindObjectOfType<Camera>();
    ASSERT_NE(camera, nullptr);
    Transform& eye = camera->transform();
    // The ward's door wide open, so the ward shows through its doorway.
    GameObject* door = this->engine->Find("UGDDoor");
    ASSERT_NE(door, nullptr);
    Transform* leaf = door->transform().Find("Leaf");
    ASSERT_NE(leaf, nullptr);
    leaf->SetLocalEulerAngles({0, -100, 0});
    // Down the corridor as it opens, into the ward through its door, and from inside the ward
    // looking out.
    const struct {
        const char* name;
        Vector3 position, euler;
    } views[] = {
        {"the corridor", eye.position(), eye.eulerAngles()},
        {"the ward door", {0, 1.6f, 5}, {0, 80, 0}},
        {"inside the ward", {5, 1.6f, 4}, {0, -95, 0}},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        eye.SetPosition(v.position);
        eye.SetEulerAngles(v.euler);
        // Frames drawn without running the engine: the lamps' flicker and the grain stay put.
        this->render->SetRoomCulling(true);
        this->render->RenderFrame();
        const Image culled = this->render->CaptureScreen();
        const RenderStats with = this->render->lastFrameStats();
        this->render->SetRoomCulling(false);
        this->render->RenderFrame();
        const Image all = this->render->CaptureScreen();
        const RenderStats without = this->render->lastFrameStats();
        EXPECT_GT(with.hidden, 0) << "some room's contents are out of sight";
        EXPECT_EQ(without.hidden, 0);
        EXPECT_LT(with.draws, without.draws);
        EXPECT_LE(with.shadowCasters, without.shadowCasters);
        EXPECT_GT(all.MeanBrightness(), 2);
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                const Rgba8 a = culled.At(x, y), b = all.At(x, y);
                if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3)
                    ++differing;
            }
        EXPECT_LE(differing, 320 * 180 / 1000) << "what is left out was behind walls";
    }
    // A view that does not draw the walls, or looks over them from above, sees every room.
    this->render->SetRoomCulling(true);
    eye.SetPosition(views[0].position);
    eye.SetEulerAngles(views[0].euler);
    camera->cullingMask &= ~(1u << LayerMask::NameToLayer("Environment"));
    this->render->RenderFrame();
    EXPECT_EQ(this->render->lastFrameStats().hidden, 0) << "no walls drawn";
    camera->cullingMask = ~0u;
    camera->orthographic = true;
    this->render->RenderFrame();
    EXPECT_EQ(this->render->lastFrameStats().hidden, 0) << "orthographic";
}

// The pictures in docs/: NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
// --gtest_filter='SandboxSceneFull*'
TEST_F(SandboxSceneFullSizeTest, Shots) {
    if (!std::getenv("NIGHTWARD_RENDER_OUT")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    this->render->SetQualityLevel(2);
    Shot("sandbox-corridor.png");
    viewer->ShowPanel();
    Shot("sandbox-panel.png", 30);  // the panel fades in over a fifth of a second
}

}  // namespace
}  // namespace nw::test
