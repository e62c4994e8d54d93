#pragma once
// A lab scene played by input in a window and photographed for docs/: the pictures are written only
// when NIGHTWARD_RENDER_OUT names a folder, so the suite skips them.
//
//   class WardShots : public LabShots {};
//   TEST_F(WardShots, TheBed) {
//       if (!OpenLab("world-lab-hiding")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
//       lab->WalkTo(5.2f, 4);
//       Shot("bed.png");
//   }
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {

class LabShots : public GlRenderTestOf<1280, 720> {
protected:
    // The lab `scene` on the window at the high graphics level; false when pictures are not wanted
    // or the scene did not load.
    bool OpenLab(const std::string& scene) {
        if (IsSkipped() || !std::getenv("NIGHTWARD_RENDER_OUT")) return false;
        engine.reset();  // the lab brings its own
        PlayerLab::Options options = PlayerLab::Options::Scene(scene);
        options.attach = [](Engine& e) { window_->AttachEngine(e); };
        lab = std::make_unique<PlayerLab>(options);
        RenderService::Of(lab->engine).SetQualityLevel(2);
        return lab->loaded;
    }
    void TearDown() override {
        lab.reset();
        GlRenderTestOf::TearDown();
    }
    // The next frame, written as `name` into the pictures' folder.
    void Shot(const std::string& name) {
        lab->engine.Step();
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / name).string());
    }

    std::unique_ptr<PlayerLab> lab;
};

}  // namespace nw::test
