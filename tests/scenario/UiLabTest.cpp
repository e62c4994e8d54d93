// The interface lab played as a player plays it: walking past two notices, taking a battery, tapping
// a chat bubble, hearing a whisper, then the lab panel's subtitles, toast and credits, and the phone's
// guide on the first press of the phone key. What is checked is what is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

// The tests drive a freshly loaded ui-lab scene through walking, keys and taps, then read the
// canvas back as lists of texts and count log lines for what leaves no text behind. Objects are
// found by path, and taps go to the place where layout put them, so a moved button is still hit.
// Expected wording comes from the same language tables the game uses, which keeps most texts out
// of the tests.
class UiLab : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
    // that did not load.
    void SetUp() override { ASSERT_TRUE(lab.loaded); }

    // The texts of the live children of a part of the presentation canvas, in order.
    std::vector<std::string> Shown(const std::string& part) const {
        std::vector<std::string> texts;
        GameObject* parent = lab.Find("PresentationCanvas/" + part);
        // A missing part yields one entry naming it, so a wrong path cannot pass for an empty part
        // where a test expects nothing to be shown.
        if (!parent) return {"<no " + part + ">"};
        for (Transform* child : parent->transform().children()) {
            GameObject& object = child->gameObject();
            // An object marked for destruction can still hang under its parent, and a hidden one
            // remains a child; neither counts as shown. Without this, a replaced notice could be
            // listed beside its successor.
            if (object.IsMarkedForDestroy() || !object.activeInHierarchy()) continue;
            const auto* text = object.GetComponentInChildren<ui::Text>();
            // A child without text keeps its place in the list, so an unexpected object still
            // breaks the comparison.
            texts.push_back(text ? text->text : "<no text>");
        }
        return texts;
    }
    bool Visible(const std::string& path) const {
        GameObject* object = lab.Find(path);
        // A missing object counts as not visible. The guide test therefore checks each button's
        // path both ways, hidden on one page and visible on another.
        return object && object->activeInHierarchy();
    }
    // Taps the middle of an object of the scene ("LabPanel/Toast").
    void TapOn(const std::string& path) {
        GameObject* object = lab.Find(path);
        ASSERT_NE(object, nullptr) << path;
        const ui::RectTransform* rect = ui::RectTransform::Find(*object);
        // An object has a usable screen rectangle only after layout. These assertions leave just
        // this helper: the failure is recorded, but the calling test goes on without the tap.
        ASSERT_TRUE(rect && rect->laidOut()) << path;
        lab.Tap(rect->screenRect().center());
    }
    static std::string Message(game::MessageStringId id) {
        return game::LanguageManager::Instance()->languageMessageDictionary.at(id);
    }
    static std::string Subtitle(game::SubtitleStringId id) {
        // This reads the English text whatever language is set, so the comparisons hold only while
        // the lab shows English. A missing id makes at() throw, which fails the test.
        return game::LanguageManager::Instance()
            ->languageSubtitleDictionary.at(id)
            ->subtitleMessageData.englishText;
    }

    PlayerLab lab{PlayerLab::Options::Scene("ui-lab")};
};

TEST_F(UiLab, WalkingThroughTheCorridorShowsNoticesTheItemLabelTheChatBubbleAndTheWhisper) {
    using game::MessageStringId;
    lab.WalkTo(0, 2.6f);
    EXPECT_EQ(Shown("Notices"),
              std::vector<std::string>{Message(MessageStringId::Message_Notice_FollowTheChild)});
    lab.WalkTo(0, 4.0f);
    EXPECT_EQ(Shown("Notices"),
              std::vector<std::string>{Message(MessageStringId::Message_Notice_FindOfficeRoom)})
        << "the second notice replaces the first";
    lab.Wait(4.5);
    EXPECT_TRUE(Shown("Notices").empty()) << "a notice leaves by itself";

    lab.WalkTo(0, 5.6f);
    // A Ref compares equal to null once its object is destroyed, which the check after the pickup
    // relies on; a raw pointer would be left dangling.
    const Ref<GameObject> battery = lab.Find("Battery");
    ASSERT_NE(battery, nullptr);
    lab.AimAt(battery->transform().position());
    lab.Press("f");
    EXPECT_EQ(battery, nullptr) << "taken";
    EXPECT_EQ(Shown("ItemsObtained"), std::vector<std::string>{"Battery"});

    lab.WalkTo(0, 9.6f);
    GameObject* bubbles = lab.Find("PresentationCanvas/Bubbles");
    ASSERT_NE(bubbles, nullptr);
    ASSERT_EQ(bubbles->transform().childCount(), 1);
    GameObject& bubble = bubbles->transform().GetChild(0)->gameObject();
    EXPECT_EQ(bubble.transform().Find("Application")->gameObject().GetComponent<ui::Text>()->text, "Chatter");
    EXPECT_EQ(bubble.transform().Find("Profile")->gameObject().GetComponent<ui::Text>()->text, "Mei");
    auto* player = lab.player->GetComponent<game::PlayerController>();
    player->DisablePlayer();
    lab.Tap(ui::RectTransform::Find(bubble)->screenRect().center());
    // Zero here also shows that no chat was opened earlier, so the count of 1 further down belongs
    // to the second tap.
    EXPECT_EQ(lab.Logged("Chat opened: "), 0) << "ignored while the player cannot act";
    // The refused tap must leave the bubble in place, since the next tap uses the same reference.
    ASSERT_EQ(bubbles->transform().childCount(), 1);
    player->EnablePlayer();
    lab.Tap(ui::RectTransform::Find(bubble)->screenRect().center());
    EXPECT_EQ(lab.Logged("Phone: screen Chatter_OpenChat"), 1);
    EXPECT_EQ(lab.Logged("Chat opened: Mei: "), 1);
    EXPECT_TRUE(player->isOpenHandphone);
    EXPECT_EQ(bubbles->transform().childCount(), 0) << "the bubble goes once its message is open";
    lab.Tap(lab.OnScreen("ClosePhone"));
    lab.Wait(1);  // the phone slides away
    EXPECT_FALSE(player->isOpenHandphone);

    lab.WalkTo(0, 11.6f);
    EXPECT_EQ(
        Shown("Subtitles"),
        std::vector<std::string>{Subtitle(game::SubtitleStringId::Subtitle_Whisper_Seekhelpfromtheplayer)});
}

TEST_F(UiLab, ThePanelStepsThroughTheIntroLinesShowsAToastAndRollsTheCredits) {
    TapOn("LabPanel/IntroLines");
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) {
        TapOn("LabPanel/NextLine");
        // The expected ids run from 32 (i = 0) to 37 (i = 5), so the intro lines must keep
        // consecutive subtitle ids.
        lines.push_back(Subtitle(static_cast<game::SubtitleStringId>(32 + i)));
    }
    // All six are expected together: each tap adds a line, and the taps follow quickly enough that
    // the first has not yet run out.
    EXPECT_EQ(Shown("Subtitles"), lines) << "six lines, in order, each for its own duration";
    TapOn("LabPanel/NextLine");
    EXPECT_EQ(lab.Logged("start index terlampaui"), 1);
    lab.Wait(3);
    EXPECT_TRUE(Shown("Subtitles").empty());

    TapOn("LabPanel/Toast");
    const auto* toast = lab.Find("PresentationCanvas/Toast")->GetComponent<ui::Text>();
    EXPECT_TRUE(toast->enabled());
    EXPECT_EQ(toast->text, "Progress saved");
    // The two waits bracket the end of the toast: 2.5 s is before it, and 2.5 + 0.6 = 3.1 s is
    // just after.
    lab.Wait(2.5);
    EXPECT_TRUE(toast->enabled()) << "still up 2.5 s in";
    lab.Wait(0.6);
    EXPECT_FALSE(toast->enabled()) << "gone after its 3 s";
    EXPECT_FLOAT_EQ(toast->color.a, 1) << "its own colour back";

    TapOn("LabPanel/Credits");
    GameObject* credits = lab.Find("CreditsPage");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(lab.Logged("Audio: play BGM_saraf"), 1);
    // The lambda reads through the credits pointer, so it may be called only while the page is
    // open; Back removes the page.
    auto textAt = [&](const std::string& path) {
        return credits->transform().Find(path)->gameObject().GetComponent<ui::Text>()->text;
    };
    EXPECT_EQ(textAt("Viewport/Roll/Title"), "Nightward");
    EXPECT_EQ(textAt("Viewport/Roll/Team"), "Nightward developers");
    EXPECT_EQ(textAt("Viewport/Roll/Library2"), "Bullet");
    // Only the direction is checked, against a height taken before the wait, so the rolling speed
    // can change freely.
    const float rollStart = credits->transform().Find("Viewport/Roll")->localPosition().y;
    lab.Wait(3);
    EXPECT_GT(credits->transform().Find("Viewport/Roll")->localPosition().y, rollStart) << "it rolls up";
    TapOn("CreditsPage/Back");
    EXPECT_EQ(lab.Find("CreditsPage"), nullptr);
    EXPECT_EQ(lab.Logged("Audio: play BGM_MainMenu"), 1);
}

TEST_F(UiLab, ThePhoneKeysFirstPressShowsTheGuideWhichPausesTheGameUntilClosed) {
    lab.Press("tab");
    GameObject* guide = lab.Find("TutorialPanel");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Visible("TutorialPanel/Frame/Prev")) << "no way back from the first page";
    EXPECT_TRUE(Visible("TutorialPanel/Frame/Next"));

    const Vector3 before = lab.position();
    lab.Hold("w", 30);
    // Exact equality is intended: at time scale 0 the held key must not move the player at all.
    EXPECT_EQ(lab.position(), before) << "the game waits under the guide";

    // Two taps lead from the first page to the last, so the guide has three pages here; another
    // page would need another tap.
    TapOn("TutorialPanel/Frame/Next");
    TapOn("TutorialPanel/Frame/Next");
    EXPECT_TRUE(Visible("TutorialPanel/Frame/Prev"));
    EXPECT_FALSE(Visible("TutorialPanel/Frame/Next")) << "nothing after the last page";
    TapOn("TutorialPanel/Frame/Close");
    EXPECT_EQ(lab.Find("TutorialPanel"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);

    // The same key is pressed again after closing, with time running, to show that the guide does
    // not return.
    lab.Press("tab");
    EXPECT_EQ(lab.Find("TutorialPanel"), nullptr) << "shown once";
}

}  // namespace
}  // namespace nw::test
