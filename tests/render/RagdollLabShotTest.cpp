// The ragdoll lab a few seconds in: one figure standing, two fallen limp across the floor and the
// crates. With NIGHTWARD_RENDER_OUT set to a folder the frame is saved there (docs/ragdoll.png):
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='RagdollLab*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/animation/Ragdoll.h"
#include "engine/content/ContentLibrary.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllTypes.h"

namespace nw::test {
namespace {

class RagdollLabShot : public GlRenderTestOf<960, 540> {
protected:
    void SetUp() override {
        GlRenderTestOf::SetUp();
        if (IsSkipped()) return;
        test::RegisterAllTypes();
        library = std::make_unique<content::ContentLibrary>(*engine, NIGHTWARD_CONTENT_DIR);
        library->RegisterScenes();
        ASSERT_TRUE(engine->scenes().LoadScene("ragdoll-lab"));
        engine->RunFrame(1.0 / 60.0);
    }
    void TearDown() override {
        library.reset();
        GlRenderTestOf::TearDown();
    }
    const Transform& Hips(const char* figure) const {
        return *engine->Find(figure)->transform().Find("Hips");
    }
    std::unique_ptr<content::ContentLibrary> library;
};

TEST_F(RagdollLabShot, TwoFiguresLieWhereTheyFellAndOneStillStands) {
    const Image image = Frame(5 * 60);
    if (const char* out = std::getenv("NIGHTWARD_RENDER_OUT"))
        WritePng(image, (std::filesystem::path(out) / "ragdoll.png").string());
    EXPECT_NEAR(Hips("Standing").position().y, 0.95f, 0.05f);
    EXPECT_LT(Hips("Faller").position().y, 0.6f);
    EXPECT_LT(Hips("Dropped").position().y, 0.5f);
    EXPECT_TRUE(engine->Find("Faller")->GetComponent<Ragdoll>()->ragdollActive());
    EXPECT_GT(image.MeanBrightness(), 10) << "the lamp lights the floor";
}

}  // namespace
}  // namespace nw::test
