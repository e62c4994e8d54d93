// The on-screen texts and interface pieces: subtitle runs, notices that replace each other, the
// toast's timing, self-removing animations, the phone guide's pages and texts that follow a change of
// language while they are shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenuManager.h"
#include "game/presentation/AnimationUIController.h"
#include "game/presentation/ControlUIController.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/MessageManager.h"
#include "game/presentation/SubtitleManager.h"
#include "game/presentation/ToastMessage.h"
#include "game/presentation/TutorialController.h"
#include "tests/unit/game/presentation/LanguageFixture.h"

namespace nw::game {
namespace {

// Notices and items have a text in both languages, so a test can see a shown text change when the
// language does.
std::shared_ptr<LanguageLocateScriptableObject> Texts() {
    auto asset = std::make_shared<LanguageLocateScriptableObject>();
    asset->indonesiaLanguageLocateData.languageMessageDatas = {
        {MessageStringId::Message_Notice_FollowTheChild, "Ikuti anak itu."},
        {MessageStringId::Message_Notice_FullItem, "Penuh"}};
    asset->indonesiaLanguageLocateData.languageItemDatas = {{ItemType::Battery, "Baterai"}};
    asset->englishLanguageLocateData.languageMessageDatas = {
        {MessageStringId::Message_Notice_FollowTheChild, "Follow the child."},
        {MessageStringId::Message_Notice_FullItem, "Full"}};
    asset->englishLanguageLocateData.languageItemDatas = {{ItemType::Battery, "Battery"}};
    // Numbers the intro lines by their enumerator value, so the line with value 32 reads "id 32"
    // or "en 32". The texts expected by the intro test depend on the range running from 32 to 37.
    for (int i = SubtitleManager::kIntroFirst; i <= SubtitleManager::kIntroLast; ++i) {
        const std::string n = std::to_string(i);
        asset->subtitleLocateDatas.push_back({{static_cast<SubtitleStringId>(i), "id " + n, "en " + n},
                                              2.0f,
                                              SubtitleColorType::Main_Character});
    }
    // The one line spoken by Support, a speaker for whom the fixture configures no colour. It also
    // lasts 1 second where the intro lines last 2.
    asset->subtitleLocateDatas.push_back(
        {{SubtitleStringId::Subtitle_Whisper_UseLocker, "id bisik", "en whisper"},
         1.0f,
         SubtitleColorType::Support});
    return asset;
}

// A code-built template: an object holding one text element.
TemplateRef TextTemplate(const char* name) {
    // The lambda keeps the bare pointer, so the name must outlive the template; the string
    // literals passed in this file do.
    return std::make_shared<FunctionTemplate>(name, [name](Engine& e, Transform* parent) -> GameObject& {
        GameObject& go = e.CreateGameObject(name, parent);
        go.AddComponent<ui::Text>();
        return go;
    });
}

// Wires the language, notice and subtitle managers the way a scene would, in English, with a tween
// service for their animations. Tests then drive the managers and read the results from the
// children of the two parents.
class PresentationUiTest : public test::LanguageFixture {
protected:
    PresentationUiTest() {
        engine.AddService<TweenService>(engine);
        // Keeps lines of every level, unlike the base class, which counts from warnings upwards.
        // The menu test needs this to find its page lines.
        engine.log.Subscribe([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        // Precedes the language manager's waking below, so its first maps are English.
        StoreLanguageIndex(1);
        GameObject& go = engine.CreateGameObject("LanguageManager");
        go.SetActive(false);
        language = &go.AddComponent<LanguageManager>();
        language->languageLocate = Texts();
        go.SetActive(true);

        GameObject& managers = engine.CreateGameObject("SceneManagers");
        noticeParent = &engine.CreateGameObject("Notices");
        subtitlePanel = &engine.CreateGameObject("Subtitles");
        messages = &managers.AddComponent<MessageManager>();
        messages->messageTemplate = TextTemplate("Notice");
        messages->messageParentUI = noticeParent;
        messages->itemObtainedTemplate = TextTemplate("ItemLabel");
        messages->itemObtainedParentUI = noticeParent;
        subtitles = &managers.AddComponent<SubtitleManager>();
        subtitles->subtitlePanel = subtitlePanel;
        subtitles->subtitleTextTemplate = TextTemplate("Line");
        // Support is left out on purpose, to show what a speaker without a colour looks like.
        subtitles->subtitleColorDatas = {{Color{0.9f, 0.9f, 0.8f, 1}, SubtitleColorType::Main_Character}};
        // Runs one frame with everything wired, so each test begins with managers that have
        // already started.
        engine.Step();
    }

    // The texts of the parent's live children, in order.
    static std::vector<std::string> Shown(const GameObject& parent) {
        std::vector<std::string> texts;
        for (Transform* child : parent.transform().children())
            if (!child->gameObject().IsMarkedForDestroy())
                texts.push_back(child->gameObject().GetComponent<ui::Text>()->text);
        return texts;
    }
    // Turns seconds into frames at 60 per second. Adding a half rounds to the nearest frame: a
    // difference such as 0.55 - 0.45 may come out just under 6 frames and would otherwise be cut
    // to 5.
    void Wait(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    int Logged(std::string_view part) const {
        int n = 0;
        // Adds one for each line that contains the part, however often it occurs within that line.
        for (const auto& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    LanguageManager* language = nullptr;
    MessageManager* messages = nullptr;
    SubtitleManager* subtitles = nullptr;
    GameObject* noticeParent = nullptr;
    GameObject* subtitlePanel = nullptr;
    std::vector<std::string> log;
};

TEST_F(PresentationUiTest, TheIntroRunShowsItsSixLinesInOrderThenWarnsOnceAtTheSeventhCall) {
    subtitles->SetSubtitleIntroScene();
    // One call more than there are lines: the first six show 32 to 37, and the seventh finds the
    // run used up and adds nothing.
    for (int i = 0; i < 7; ++i) subtitles->NextSubtitle();
    engine.Step();
    EXPECT_EQ(Shown(*subtitlePanel),
              (std::vector<std::string>{"en 32", "en 33", "en 34", "en 35", "en 36", "en 37"}));
    EXPECT_EQ(Logged("start index terlampaui"), 1);
    // Child 0 is the oldest line, as new lines are appended behind the earlier ones.
    const ui::Text* first = subtitlePanel->transform().GetChild(0)->gameObject().GetComponent<ui::Text>();
    EXPECT_EQ(first->color, (Color{0.9f, 0.9f, 0.8f, 1})) << "the main character's colour";
    // The lines last 2 seconds and were all added at the same time, so they are all due by 2.1.
    Wait(2.1);
    EXPECT_TRUE(Shown(*subtitlePanel).empty()) << "each line goes after its duration";
}

TEST_F(PresentationUiTest, ALineFollowsTheStoredLanguageAndAnUnconfiguredSpeakerIsInvisible) {
    // The maps were built in English; the stored index says Indonesian.
    StoreLanguageIndex(0);
    // The line picks its text by the stored index and not by the manager's current language, which
    // is possible because a subtitle record holds both texts.
    subtitles->AddSubtitle(SubtitleStringId::Subtitle_Whisper_UseLocker);
    engine.Step();
    const ui::Text* line = subtitlePanel->transform().GetChild(0)->gameObject().GetComponent<ui::Text>();
    EXPECT_EQ(line->text, "id bisik");
    // An unconfigured speaker is given a fully transparent colour instead of a visible default.
    EXPECT_EQ(line->color, Color::Clear()) << "no colour configured for Support";
}

TEST_F(PresentationUiTest, TwoNoticesInTheSameSecondLeaveOnlyTheSecond) {
    messages->PopMessage(MessageStringId::Message_Notice_FollowTheChild);
    // Gives the first notice a frame on screen, so the second has to replace one already shown and
    // not merely one that is waiting.
    engine.Step();
    messages->PopMessage(MessageStringId::Message_Notice_FullItem);
    engine.Step();
    EXPECT_EQ(Shown(*noticeParent), std::vector<std::string>{"Full"});
}

TEST_F(PresentationUiTest, ShownTextsFollowASwitchOfLanguage) {
    messages->PopMessage(MessageStringId::Message_Notice_FollowTheChild);
    // Shares its parent with the notice but is a different kind of label, so the two stand side by
    // side, in the order they were made.
    messages->PopItemObtained(ItemType::Battery);
    subtitles->AddSubtitle(SubtitleStringId::Subtitle_Whisper_UseLocker);
    engine.Step();
    EXPECT_EQ(Shown(*noticeParent), (std::vector<std::string>{"Follow the child.", "Battery"}));
    EXPECT_EQ(Shown(*subtitlePanel), std::vector<std::string>{"en whisper"});

    // Stores the new index and rebuilds the maps in one call, so notices that read the maps and
    // subtitles that read the index both change.
    language->SetLanguages(LanguageType::Indonesia);
    engine.Step();
    EXPECT_EQ(Shown(*noticeParent), (std::vector<std::string>{"Ikuti anak itu.", "Baterai"}));
    EXPECT_EQ(Shown(*subtitlePanel), std::vector<std::string>{"id bisik"});
}

TEST_F(PresentationUiTest, AToastOfTwoSecondsStaysAboutThreeAndLeavesTheElementAsItWas) {
    GameObject& toastObject = engine.CreateGameObject("Toast");
    // The toast finds its text element by this tag, so the tag must be set before the toast is
    // shown.
    toastObject.SetTag(ToastMessage::kTag);
    ui::Text& element = toastObject.AddComponent<ui::Text>();
    element.color = Color{0.8f, 0.7f, 0.6f, 1};
    // Starts disabled, which is also the state the toast has to return it to.
    element.SetEnabled(false);

    ToastMessage::Instance()->ShowToast("Saved", 2);
    engine.Step();
    EXPECT_TRUE(element.enabled());
    EXPECT_EQ(element.text, "Saved");
    // A single frame has passed, so the fade from transparent has barely begun.
    EXPECT_LT(element.color.a, 0.2f) << "fading in";
    Wait(1.0);
    EXPECT_FLOAT_EQ(element.color.a, 1);
    // Adds up to about 2.8 seconds with the first step and the wait before it; the next 0.3
    // crosses the end at three seconds.
    Wait(1.8);
    EXPECT_TRUE(element.enabled()) << "2.8 s in";
    Wait(0.3);
    EXPECT_FALSE(element.enabled()) << "3.1 s in";
    // The toast animates this element's own alpha, so the colour must be put back for the next
    // use.
    EXPECT_EQ(element.color, (Color{0.8f, 0.7f, 0.6f, 1}));
}

TEST_F(PresentationUiTest, AFadeThatRemovesItsPanelWaitsOneLegOrAFullPingPong) {
    struct Case {
        bool pingPong;
        double stillThere, gone;
    };
    // A leg takes 0.5 seconds, so the panel goes at 0.5 one way and at 1.0 with the way back. Each
    // pair of times brackets that moment by 0.05 seconds, or three frames.
    for (const Case& c : {Case{false, 0.45, 0.55}, Case{true, 0.95, 1.05}}) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "one way");
        GameObject& panel = engine.CreateGameObject("Panel");
        // Compares equal to null once the object is destroyed, which the plain reference beside it
        // cannot show.
        const Ref<GameObject> ref = &panel;
        panel.AddComponent<ui::CanvasGroup>();
        auto& animation = panel.AddComponent<AnimationUIController>();
        // The third value makes the panel remove itself at the end; the last two are the leg's
        // length and the alpha it fades to.
        animation.animations = {{AnimationType::faded, EaseType::linear, true, c.pingPong, 0.5f, 0.0f}};
        Wait(c.stillThere);
        // Has to stop the test on failure, because the panel is used again just below.
        ASSERT_NE(ref, nullptr);
        if (c.pingPong) {
            // Alpha falls from 1 to 0 by 0.5 seconds and then climbs again, so at 0.95 it is near
            // 0.9. A one-way fade would be at 0.
            EXPECT_GT(panel.GetComponent<ui::CanvasGroup>()->alpha, 0.7f) << "on its way back";
        }
        Wait(c.gone - c.stillThere);
        EXPECT_EQ(ref, nullptr);
    }
}

TEST_F(PresentationUiTest, AnUnclampedAnimationRunsWhileTheGameIsPausedAndAClampedOneWaits) {
    for (bool unclamped : {true, false}) {
        SCOPED_TRACE(unclamped ? "unclamped" : "clamped");
        GameObject& panel = engine.CreateGameObject("Panel");
        auto& group = panel.AddComponent<ui::CanvasGroup>();
        auto& animation = panel.AddComponent<AnimationUIController>();
        animation.playUnclamped = unclamped;
        animation.delayedTime = 0.2f;
        animation.animations = {{AnimationType::faded, EaseType::linear, false, false, 0.5f, 0.0f}};
        // Stops time before the first frame, so the clamped animation cannot even begin to use up
        // its delay.
        Time::SetTimeScale(0);
        // Longer than the delay and the fade together, 0.2 + 0.5 = 0.7 seconds, so the unclamped
        // fade is complete by then.
        Wait(1);
        EXPECT_EQ(group.alpha, unclamped ? 0.0f : 1.0f);
        // The scale is set through a static call and not through the panel, so each pass has to
        // put it back itself.
        Time::SetTimeScale(1);
    }
}

TEST_F(PresentationUiTest, TheGuidesControlsKeepToItsPagesAndClosingItResumesTheGame) {
    GameObject& panel = engine.CreateGameObject("TutorialPanel");
    // Held inactive until pages, picture and buttons are assigned, because opening the guide
    // already sets them up and pauses the game.
    panel.SetActive(false);
    auto& guide = panel.AddComponent<TutorialController>();
    guide.tutorialImages = {GeneratedTexture::Disc, GeneratedTexture::Ring, GeneratedTexture::InteractIcon};
    ui::Image& image = engine.CreateGameObject("Picture", &panel.transform()).AddComponent<ui::Image>();
    GameObject& next = engine.CreateGameObject("Next", &panel.transform());
    GameObject& prev = engine.CreateGameObject("Prev", &panel.transform());
    guide.indexImage = &image;
    guide.nextObject = &next;
    guide.prevObject = &prev;
    panel.SetActive(true);
    engine.Step();
    EXPECT_EQ(Time::timeScale(), 0);

    // The steps form one sequence, each starting from the page the step before it left, so their
    // order matters.
    struct Step {
        void (TutorialController::*control)();
        int page;
        bool prevShown, nextShown;
    };
    // Turning back on page 0 stays on 0, and turning on from page 2, the last of three, stays on
    // 2. The button leading past an end is hidden, yet its control may still be called.
    const Step steps[] = {{&TutorialController::PrevGuide, 0, false, true},
                          {&TutorialController::NextGuide, 1, true, true},
                          {&TutorialController::NextGuide, 2, true, false},
                          {&TutorialController::NextGuide, 2, true, false},
                          {&TutorialController::PrevGuide, 1, true, true}};
    for (const Step& step : steps) {
        (guide.*step.control)();
        EXPECT_EQ(guide.currentIndex, step.page);
        EXPECT_EQ(prev.activeSelf(), step.prevShown) << step.page;
        EXPECT_EQ(next.activeSelf(), step.nextShown) << step.page;
        // Page number and picture have to move together, also when a call at either end changes
        // nothing.
        EXPECT_EQ(image.generatedTexture, guide.tutorialImages[static_cast<std::size_t>(step.page)]);
    }
    guide.CloseGuide();
    engine.Step();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PresentationUiTest, ATimedPageMovesTheMenuOnAfterItsIntervalAndAgainAfterEachOne) {
    // Has no pages configured; the test sees a page change by the line the menu logs for it.
    engine.CreateGameObject("MainMenuManager").AddComponent<MainMenuManager>();
    GameObject& page = engine.CreateGameObject("Disclaimer");
    page.SetActive(false);
    auto& control = page.AddComponent<ControlUIController>();
    control.transitionTimeChecker.duration = 5;
    control.nextMainMenuContent = MainMenuContentType::Continue_Tap;
    // If the interval were measured from the start of the scene, the change would come 3 seconds
    // after activation instead of 5.
    Wait(2);  // the page comes up two seconds into the scene
    page.SetActive(true);
    // The pair of waits brackets the end of the interval, at 4.9 and 5.1 seconds after the page
    // came up.
    Wait(4.9);
    EXPECT_EQ(Logged("Main menu: page Continue_Tap"), 0);
    Wait(0.2);
    EXPECT_EQ(Logged("Main menu: page Continue_Tap"), 1);
    // The page stays active, so its timer starts over and asks for the same change a second time,
    // at about 10 seconds.
    Wait(5);
    EXPECT_EQ(Logged("Main menu: page Continue_Tap"), 2);
}

}  // namespace
}  // namespace nw::game
