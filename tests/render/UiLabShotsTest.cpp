// Pictures of the interface lab for docs/: spoken lines of both speakers, a notice with an item label
// and a chat bubble, the credits and the phone's guide. Written only with NIGHTWARD_RENDER_OUT set to a
// folder:
//   xvfb-run -a -s "-screen 0 1280x720x24" env NIGHTWARD_RENDER_OUT=docs build/nightward-tests-render
//   --gtest_filter='UiLabShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/SubtitleManager.h"
#include "game/story/DataManager.h"
#include "tests/render/LabShotsFixture.h"

namespace nw::test {
namespace {

class UiLabShots : public LabShots {
protected:
    bool Open() { return OpenLab("ui-lab"); }
    void TapOn(const std::string& path) {
        GameObject* object = lab->Find(path);
        ASSERT_NE(object, nullptr) << path;
        lab->Tap(ui::RectTransform::Find(*object)->screenRect().center());
    }
};

TEST_F(UiLabShots, SubtitlesOfBothSpeakers) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    lab->Turn(0, -8);
    game::SubtitleManager::Instance()->AddSubtitle(
        game::SubtitleStringId::Subtitle_Whisper_Seekhelpfromtheplayer);
    TapOn("LabPanel/IntroLines");
    TapOn("LabPanel/NextLine");
    TapOn("LabPanel/NextLine");
    lab->Wait(0.3);
    Shot("subtitles.png");
}

TEST_F(UiLabShots, ANoticeAnItemLabelAndAChatBubble) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    lab->WalkTo(0, 5.6f);
    const Ref<GameObject> battery = lab->Find("Battery");
    ASSERT_NE(battery, nullptr);
    lab->AimAt(battery->transform().position());
    lab->Press("f");
    game::DataManager::Instance()->AddChatter(game::ChatterStringId::Go_to_office_room,
                                              game::SenderOfChat::Mei);
    lab->Turn(0, -25);
    lab->Wait(0.5);
    Shot("notice.png");
}

TEST_F(UiLabShots, TheCredits) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    TapOn("LabPanel/Credits");
    lab->Wait(2);
    Shot("credits.png");
}

TEST_F(UiLabShots, ThePhoneGuidesSecondPage) {
    if (!Open()) GTEST_SKIP() << "only when NIGHTWARD_RENDER_OUT names a folder";
    lab->Press("tab");
    TapOn("TutorialPanel/Frame/Next");
    Shot("phone-guide.png");
}

}  // namespace
}  // namespace nw::test
