// The player lab drawn as a player sees it, replaying the kept play-through
// (tests/data/player-lab/playthrough.input) into a window: the interface over the ward, the
// flashlight's beam once it is taken. With NIGHTWARD_RENDER_OUT set to a folder the pictures of docs/
// are written there; docs/ holds them as drawn under Xvfb, by
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='PlayerLabSceneTest.Shots'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputScript.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "player-lab/playthrough.input";

class PlayerLabSceneTest : public GlRenderTestOf<1280, 720> {
protected:
    void SetUp() override {
        GlRenderTestOf::SetUp();
        if (IsSkipped()) return;
        engine.reset();  // the lab brings its own
        recording = InputScript::Load(kRecording);
        PlayerLab::Options options;
        options.replayFrom = kRecording;
        options.attach = [](Engine& e) { window_->AttachEngine(e); };
        lab = std::make_unique<PlayerLab>(options);
        ASSERT_TRUE(lab->loaded);
    }
    void TearDown() override {
        lab.reset();
        GlRenderTestOf::TearDown();
    }

    // The frame after the `nth` (from 1) recorded event whose text is `event`.
    std::int64_t After(const std::string& event, int nth = 1) const {
        for (const auto& [frame, f] : recording.frames())
            for (const InputEvent& e : f.events)
                if (FormatInputEvent(e) == event && --nth == 0) return frame + 1;
        ADD_FAILURE() << "no " << event << " in the recording";
        return 0;
    }
    // Replays up to `frame` (counted from the first of the recording) and reads the screen.
    Image At(std::int64_t frame) {
        lab->engine.RunFrames(static_cast<int>(frame - lab->input->frame()));
        return RenderService::Of(lab->engine).CaptureScreen();
    }
    Image Shot(std::int64_t frame, const std::string& name) {
        const Image image = At(frame);
        if (const char* out = std::getenv("NIGHTWARD_RENDER_OUT"))
            WritePng(image, (std::filesystem::path(out) / name).string());
        return image;
    }

    InputScript recording;
    std::unique_ptr<PlayerLab> lab;
};

TEST_F(PlayerLabSceneTest, TheInterfaceIsDrawnOverTheWardAndTheFlashlightLightsIt) {
    // Screen pixels of the laid-out interface, from the top left (the layout is 1920 x 1080 at 2/3).
    const auto redness = [](const Image& image, int x, int y, int w, int h) {
        float red = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const Rgba8 p = image.At(i, j);
                red += static_cast<float>(p.r) - (static_cast<float>(p.g) + static_cast<float>(p.b)) / 2;
            }
        return red / static_cast<float>(w * h);
    };
    const Image waking = At(5);
    EXPECT_GT(redness(waking, 120, 36, 240, 10), 100) << "the health bar, top left";

    const Image lit = At(After("key up q") + 3);
    EXPECT_GT(lit.MeanBrightness(560, 280, 160, 160), waking.MeanBrightness(560, 280, 160, 160) + 10)
        << "the beam lights the table";
}

TEST_F(PlayerLabSceneTest, Shots) {
    if (!std::getenv("NIGHTWARD_RENDER_OUT")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    RenderService::Of(lab->engine).SetQualityLevel(2);
    // Carrying: the floor-plan board held before the view, turned towards the ward's west wall, with
    // the cancel button that puts it down.
    Shot(After("key up e", 2) + 30, "player-carrying.png");
    // In control: the flashlight on, the stack of medkits full, the sixth one refused on the shelf.
    Shot(After("key up f", 8) + 2, "player-control.png");
}

}  // namespace
}  // namespace nw::test
