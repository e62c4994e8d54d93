// Pictures of the world labs for docs/: the view from inside a locker, and a desk drawer pulled open
// with what lies in it. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='WorldLabShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

class WorldLabShots : public GlRenderTestOf<1280, 720> {
protected:
    bool Open(const std::string& scene) {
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
    void Shot(const std::string& name) {
        lab->engine.Step();
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / name).string());
    }

    // The flashlight in hand and on.
    void LightTheWay() {
        auto* player = lab->player->GetComponent<game::PlayerController>();
        player->playerInventoryController->SetInventory(game::ItemType::Flashlight,
                                                        game::ItemCategoryType::Common);
        lab->Press("q");
    }

    std::unique_ptr<PlayerLab> lab;
};

TEST_F(WorldLabShots, FromInsideALocker) {
    if (!Open("world-lab-hiding")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    LightTheWay();
    lab->WalkTo(4, 7.5f);
    lab->WalkTo(2.5f, 12.4f);
    lab->AimAt({2.5f, 1.2f, 13.4f});
    lab->Press("e");
    lab->Wait(1.4);
    Shot("locker-inside.png");
}

TEST_F(WorldLabShots, ADeskDrawerOpenWithItsItems) {
    if (!Open("world-lab-items")) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    GameObject* front = lab->Find("Desk/Slot1/Drawer/Front");
    GameObject* drawer = lab->Find("Desk/Slot1/Drawer");
    ASSERT_TRUE(front && drawer);
    LightTheWay();
    lab->Hold("s", 12);  // back from the desk, so the view reaches its drawer under the top's edge
    lab->AimAt(front->transform().position());
    lab->Press("e");
    lab->Wait(1);
    lab->AimAt(drawer->transform().position());
    Shot("drawer-open.png");
}

}  // namespace
}  // namespace nw::test
