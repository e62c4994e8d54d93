// Pictures of the world labs for docs/: the view from inside a locker, and a desk drawer pulled open
// with what lies in it. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='WorldLabShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

class WorldLabShots : public GlRenderTestOf<1280, 720> {
protected:
    bool Open(const std::string& scene) {
        if (IsSkipped() || !std::getenv("NIGHTWARD_RENDER_OUT")) return false;
        engine.reset();  // the lab brings its own
        PlayerLab::Options options;
        options.scene = scene;
        options.attach = [](Engine& e) { window_->AttachEngine(e); };
        lab = std::make_unique<PlayerLab>(options);
        RenderService::Of(lab->engine).SetQualityLevel(2);
        return lab->loaded;
    }
    void TearDown() override {
        lab.reset();
        GlRenderTestOf::TearDown();
    }
    void Shot(const std::string& name) {
        lab->engine.Step();
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / name).string());
    }

    std::unique_ptr<PlayerLab> lab;
};

TEST_F(WorldLabShots, FromInsideALocker) {
    if (!Open("world-lab-hiding")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    lab->WalkTo(4, 7.5f);
    lab->WalkTo(2.5f, 12.4f);
    lab->AimAt({2.5f, 1.2f, 13.4f});
    lab->Press("e");
    lab->Wait(1.4);
    Shot("locker-inside.png");
}

TEST_F(WorldLabShots, ADeskDrawerOpenWithItsItems) {
    if (!Open("world-lab-items")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    GameObject* desk = lab->Find("Desk");
    ASSERT_NE(desk, nullptr);
    lab->Press("q");  // the flashlight, if the player holds one
    const Vector3 front = desk->transform().position() + desk->transform().forward() * 0.2f;
    lab->AimAt({front.x, 0.62f, front.z});
    lab->Press("e");
    lab->Wait(1);
    lab->AimAt({front.x, 0.55f, front.z});
    Shot("drawer-open.png");
}

}  // namespace
}  // namespace nw::test
