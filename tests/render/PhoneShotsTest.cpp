// Pictures of the phone for docs/: the home screen with news waiting, the notes' to-do page, the map
// and a chat message, taken in the phone lab. Written only with NIGHTWARD_RENDER_OUT set to a folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='PhoneShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/phone/HandphoneHandleController.h"
#include "tests/render/RenderFixture.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

class PhoneShots : public GlRenderTestOf<1280, 720> {
protected:
    void SetUp() override {
        GlRenderTestOf::SetUp();
        if (IsSkipped() || !std::getenv("NIGHTWARD_RENDER_OUT"))
            GTEST_SKIP() << "only with NIGHTWARD_RENDER_OUT";
        engine.reset();  // the lab brings its own
        PlayerLab::Options options = PlayerLab::Options::Scene("phone-lab");
        options.attach = [](Engine& e) { window_->AttachEngine(e); };
        lab = std::make_unique<PlayerLab>(options);
        RenderService::Of(lab->engine).SetQualityLevel(2);
        ASSERT_TRUE(lab->loaded);
        phone = lab->player->GetComponent<game::HandphoneHandleController>();
        // The phone from the ward's table, through the corridor's chat to the store shelf's keys.
        Take("WardTableItems/Handphone");
        lab->WalkTo(4.5f, 5);
        lab->WalkTo(-6.3f, 5);
        Take("StoreShelfItems/CommonKey");
        Take("StoreShelfItems/OfficeKey");
        lab->Press("q");
        lab->Wait(1);
        lab->Press("tab");
        lab->CloseGuideIfShown();
        lab->Wait(1.2);
    }
    void TearDown() override {
        lab.reset();
        GlRenderTestOf::TearDown();
    }
    void Take(const std::string& item) {
        GameObject* object = lab->Find(item);
        ASSERT_NE(object, nullptr) << item;
        lab->AimAt(object->transform().position() + Vector3(0, 0.01f, 0));
        lab->Press("f");
    }
    void TapScreen(const std::string& part) {
        lab->Tap(lab->OnScreen("Phone/Display/" + phone->currentContent()->name() + "/" + part));
        lab->Wait(0.7);
    }
    void Shot(const std::string& name) {
        lab->engine.Step();
        const Image image = RenderService::Of(lab->engine).CaptureScreen();
        WritePng(image, (std::filesystem::path(std::getenv("NIGHTWARD_RENDER_OUT")) / name).string());
    }

    std::unique_ptr<PlayerLab> lab;
    game::HandphoneHandleController* phone = nullptr;
};

TEST_F(PhoneShots, Home) { Shot("phone-home.png"); }

TEST_F(PhoneShots, Notes) {
    TapScreen("Apps/Notes");
    Shot("phone-notes.png");
}

TEST_F(PhoneShots, Map) {
    TapScreen("Apps/Maps");
    Shot("phone-map.png");
}

TEST_F(PhoneShots, Chat) {
    TapScreen("Apps/Chatter");
    TapScreen("List/ChatterItem");
    Shot("phone-chat.png");
}

TEST_F(PhoneShots, Gallery) {
    TapScreen("Apps/Gallery");
    TapScreen("Grid/Thumbnail");
    Shot("phone-gallery.png");
}

}  // namespace
}  // namespace nw::test
