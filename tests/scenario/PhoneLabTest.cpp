// The phone lab (content/scenes/phone-lab.json) played by input: the phone taken from the ward's
// table and taken out with Tab, a chat message met in the corridor, the store shelf's keys taken, and
// each app opened by tapping its icon, with the back and home buttons and the close button. What is
// checked is what the player sees on the phone's display and the log lines it writes.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameplayManager.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/phone/IntentNoteController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

using game::Intent;
using game::PackageName;

// Gives each test a newly loaded lab with the phone already taken and still put away. Taps go to
// positions looked up on the laid-out interface, and results are read from the screen the
// controller holds as current, so a part's path starts below that screen and must be looked up
// again once the phone has moved on. Opening and closing each wait out the slide. The game's time
// scale is 0 in between, so walking and taking items belong before OpenPhone or after ClosePhone.
struct PhoneLab : ::testing::Test {
    PlayerLab lab{PlayerLab::Options::Scene("phone-lab")};
    game::PlayerController* player = nullptr;
    game::HandphoneHandleController* phone = nullptr;
    const game::LanguageManager* language = nullptr;

    void SetUp() override {
        ASSERT_TRUE(lab.loaded);
        player = lab.player->GetComponent<game::PlayerController>();
        phone = lab.player->GetComponent<game::HandphoneHandleController>();
        language = game::LanguageManager::Instance();
        ASSERT_TRUE(player && phone && language);
        // A fatal failure inside Take returns only from Take, but googletest skips the test's body
        // once SetUp has recorded one.
        Take("WardTableItems/Handphone", {0, 0.01f, 0});
        ASSERT_EQ(lab.Find("WardTableItems/Handphone"), nullptr) << "the phone is taken";
        lab.Wait(1);  // the phone's toggle takes one press a second
    }

    // Aims at the object's position plus the offset and presses the take key. Whether the item
    // really went is left to the caller to check.
    void Take(const std::string& item, Vector3 offset) {
        GameObject* object = lab.Find(item);
        ASSERT_NE(object, nullptr) << item;
        lab.AimAt(object->transform().position() + offset);
        lab.Press("f");
    }
    // From the ward through the corridor (where the chat message waits) to the store shelf; the
    // common key and the story's office key taken.
    void FetchTheKeys() {
        lab.WalkTo(4.5f, 5);
        // Both points have z = 5, so this leg runs straight along the corridor's x axis, 10.8 m
        // from 4.5 to -6.3. WalkTo measures it from where the first leg really ended.
        lab.WalkTo(-6.3f, 5);
        Take("StoreShelfItems/CommonKey", {0, 0.01f, 0});
        Take("StoreShelfItems/OfficeKey", {0, 0.01f, 0});
    }
    // Tab only toggles, so the phone must be away when this is called. The guide is closed before
    // the wait because it can come up over the first press. The 1.1 s are 66 frames counted by the
    // lab, so they pass even with the time scale at 0, and they outlast the toggle's one second.
    void OpenPhone() {
        lab.Press("tab");
        lab.CloseGuideIfShown();
        lab.Wait(1.1);  // slid up
    }
    void ClosePhone() {
        lab.Tap(lab.OnScreen("ClosePhone"));
        lab.Wait(1.1);
    }
    // Taps a part of the screen shown now ("Apps/Chatter").
    void TapScreen(const std::string& part) {
        // The path goes through the current screen's own name, so a part of a screen left behind
        // is not found. OnScreen answers (-1, -1) for a part that is missing or not laid out,
        // which the next check turns into a failure before a tap is sent.
        const Vector2 at = lab.OnScreen("Phone/Display/" + Screen()->name() + "/" + part);
        ASSERT_GE(at.x, 0) << part << " is not on the screen";
        lab.Tap(at);
        lab.Wait(0.2);  // popped in
    }
    // Back and Home belong to the phone's frame and not to a screen, so their path leaves out the
    // display and stays the same on each screen.
    void TapPhone(const std::string& button) {
        lab.Tap(lab.OnScreen("Phone/" + button));
        lab.Wait(0.2);
    }
    GameObject* Screen() const { return phone->currentContent(); }
    GameObject* ScreenPart(const std::string& part) const {
        Transform* found = Screen() ? Screen()->transform().Find(part) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    std::string ScreenText(const std::string& part) const {
        GameObject* object = ScreenPart(part);
        const ui::Text* text = object ? object->GetComponent<ui::Text>() : nullptr;
        // A missing element gives a text naming its path, so a failed comparison says which part
        // was not there.
        return text ? text->text : "<no text at " + part + ">";
    }
    // A part that does not exist counts as not shown, and so does one under an inactive parent. A
    // false answer therefore means most when the right screen is known to be open.
    bool ScreenShows(const std::string& part) const {
        GameObject* object = ScreenPart(part);
        return object && object->activeInHierarchy();
    }
    Intent Current() const { return phone->currentScreenContent()->intent; }
    std::string Text(game::StringId id) const { return language->languageDictionary.at(id); }
    // The badge on the phone's button in the main interface, separate from the app badges on the
    // home screen.
    bool Badge() const { return lab.Shown("Actions/Handphone/Notification"); }
};

TEST_F(PhoneLab, EachAppOpensByTouchAndTheBadgesFollowTheNews) {
    OpenPhone();
    EXPECT_EQ(Time::timeScale(), 0) << "the game is paused while the phone is out";
    EXPECT_EQ(Current(), Intent::Home_Main) << "the first opening shows the home screen";
    EXPECT_EQ(ScreenText("Apps/Chatter/Label"), Text(game::StringId::Phone_Chatter));
    EXPECT_FALSE(ScreenShows("Apps/Chatter/Badge"));
    ClosePhone();
    EXPECT_EQ(Time::timeScale(), 1);

    FetchTheKeys();
    // Logged counts over the whole run, so 2 also says that closing the phone and fetching the
    // keys built no further home screen.
    EXPECT_EQ(lab.Logged("Phone: screen Home_Main"), 2) << "built at the start and at the opening";
    EXPECT_TRUE(Badge()) << "the chat message and the story step light the phone button's badge";

    OpenPhone();
    EXPECT_FALSE(Badge()) << "opening the phone hides it";
    EXPECT_TRUE(ScreenShows("Apps/Chatter/Badge"));
    EXPECT_TRUE(ScreenShows("Apps/Notes/Badge"));
    EXPECT_FALSE(ScreenShows("Apps/Maps/Badge"));

    // The chat: Mei's message in the list, opened, back to the list (built anew) and home.
    TapScreen("Apps/Chatter");
    ASSERT_EQ(Current(), Intent::Chatter_Main);
    const std::string message =
        language->languageChatterDictionary.at(game::ChatterStringId::Check_Archive_Room);
    EXPECT_EQ(ScreenText("List/ChatterItem/Title"), "Mei");
    EXPECT_EQ(ScreenText("List/ChatterItem/Chat"), message);
    // Kept only to compare addresses after Back. The old list is not read through it again.
    GameObject* list = Screen();
    TapScreen("List/ChatterItem");
    ASSERT_EQ(Current(), Intent::Chatter_OpenChat);
    EXPECT_EQ(ScreenText("Header/Title"), "Mei");
    EXPECT_EQ(ScreenText("Bubble/Message"), message);
    TapPhone("Back");
    EXPECT_EQ(Current(), Intent::Chatter_Main) << "the message's back button leads to the list";
    EXPECT_NE(Screen(), list) << "built anew";
    EXPECT_EQ(ScreenText("List/ChatterItem/Title"), "Mei");
    TapPhone("Home");
    // The app badges are parts of the home screen, so they can be checked only after Home has been
    // tapped.
    EXPECT_FALSE(ScreenShows("Apps/Chatter/Badge")) << "the chat was seen";
    EXPECT_TRUE(ScreenShows("Apps/Notes/Badge"));

    // The notes open on the to-do page; the memo page holds the step passed.
    TapScreen("Apps/Notes");
    ASSERT_EQ(Current(), Intent::Note_Main);
    // With the 0.2 s in TapScreen this makes 0.7 s before the pages are read.
    lab.Wait(0.5);
    EXPECT_TRUE(ScreenShows("Pages/TODO"));
    EXPECT_FALSE(ScreenShows("Pages/Memo"));
    const game::DataManager* data = game::DataManager::Instance();
    const std::string wakeUp = data->GetFlagData(game::MemoFlag::WakeUpAndOpenUGDDoor)->GetTitle();
    // Without this an empty title would match an empty text, and the comparisons below would prove
    // nothing.
    ASSERT_FALSE(wakeUp.empty());
    EXPECT_EQ(ScreenText("Pages/TODO/List/TODOBlock/Title"), wakeUp);
    TapScreen("MemoTab");
    lab.Wait(0.5);
    EXPECT_TRUE(ScreenShows("Pages/Memo"));
    EXPECT_EQ(ScreenText("Pages/Memo/List/MemoCard/Title"), wakeUp);
    TapScreen("Pages/Memo/List/MemoCard");
    ASSERT_EQ(Current(), Intent::Note_MemoDescription);
    EXPECT_EQ(ScreenText("Header/Title"), wakeUp);
    TapPhone("Back");
    EXPECT_EQ(Current(), Intent::Note_Main);
    TapPhone("Home");
    EXPECT_FALSE(ScreenShows("Apps/Notes/Badge"));

    // The map: the area's title, every marker shown, the map camera on for half a second.
    TapScreen("Apps/Maps");
    ASSERT_EQ(Current(), Intent::Maps_Main);
    EXPECT_EQ(ScreenText("Header/Title"), Text(game::StringId::FirstFloorScene));
    GameObject* camera = game::GameplayManager::Instance()->cameraMapsObject.Get();
    ASSERT_NE(camera, nullptr);
    // Has to be read early: TapScreen has already used 0.2 s of the camera's half second. The 0.4
    // s waited below bring it to 0.6 s, just past the end, while the time scale is still 0.
    EXPECT_TRUE(camera->activeSelf()) << "drawing the map";
    EXPECT_TRUE(lab.Part("MapMarker")->activeSelf());
    EXPECT_TRUE(lab.Find("StoreShelfItems/FragmentPaper/MapMarker")->activeSelf());
    lab.Wait(0.4);
    EXPECT_FALSE(camera->activeSelf()) << "off after half a second of real time";
    TapPhone("Home");

    // The gallery: the three characters unlocked, one opened with its file information.
    TapScreen("Apps/Gallery");
    ASSERT_EQ(Current(), Intent::Gallery_Main);
    EXPECT_EQ(ScreenPart("Grid")->transform().children().size(), 3u);
    TapScreen("Grid/Thumbnail");
    ASSERT_EQ(Current(), Intent::Gallery_OpenImage);
    // The file name and the date line carry the same moment, year first in the name, day first and
    // without seconds in the line.
    EXPECT_EQ(ScreenText("Header/Title"), "IMG_20190412_011203.jpg");
    EXPECT_EQ(ScreenText("Info/Date"), "12/04/2019 01:12");
    EXPECT_EQ(ScreenText("Info/Information"), Text(game::StringId::Wiki_Information_AnakKecil));
    EXPECT_FALSE(ScreenPart("Picture")->GetComponent<ui::Image>()->sprite.empty()) << "the portrait";

    EXPECT_EQ(Time::timeScale(), 0);
    ClosePhone();
    EXPECT_EQ(Time::timeScale(), 1) << "the game goes on once the phone is away";
    OpenPhone();
    EXPECT_EQ(Current(), Intent::Gallery_OpenImage) << "the phone opens where it was left";
    EXPECT_EQ(ScreenText("Info/Date"), "12/04/2019 01:12") << "a filled picture is not rebuilt empty";
}

TEST_F(PhoneLab, TheToDoPageChecksAnItemOnceItIsHeld) {
    OpenPhone();
    TapScreen("Apps/Notes");
    // Finds the block anew at each call, because reopening the phone rebuilds the notes. A missing
    // block or mark reads as unchecked. The line number is used as an index without a check, so
    // the count of three is asserted before the first call.
    auto checked = [&](int line) {
        GameObject* block = ScreenPart("Pages/TODO/List/TODOBlock/Lines");
        Transform* mark = block ? block->transform().children()[static_cast<std::size_t>(line)]->Find(
                                      "Checklist Fill/Checklist")
                                : nullptr;
        return mark && mark->gameObject().activeSelf();
    };
    const auto& items = language->languageItemDictionary;
    ASSERT_EQ(ScreenPart("Pages/TODO/List/TODOBlock/Lines")->transform().children().size(), 3u);
    EXPECT_EQ(ScreenText("Pages/TODO/List/TODOBlock/Lines/ChecklistLine/Description"),
              items.at(game::ItemType::Flashlight));
    EXPECT_FALSE(checked(0)) << "the flashlight is still on the table";
    EXPECT_TRUE(checked(1)) << "the phone is held";
    EXPECT_FALSE(checked(2)) << "no door key yet";
    ClosePhone();

    // Only the phone and the two keys are taken in this test. The flashlight stays on the table
    // throughout.
    FetchTheKeys();
    OpenPhone();
    EXPECT_EQ(Current(), Intent::Note_Main) << "reopened on the notes, rebuilt";
    EXPECT_TRUE(checked(2)) << "the common key from the shelf";
}

TEST_F(PhoneLab, TwoSwipesWithinHalfASecondTakeOnlyTheFirst) {
    OpenPhone();
    TapScreen("Apps/Notes");
    // Stays usable through the whole test, since the tabs change pages within one screen and do
    // not build another.
    auto* note = Screen()->GetComponent<game::IntentNoteController>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->currentType, game::NoteContentType::TODO) << "the notes open on the to-do page";
    lab.Wait(0.5);
    TapScreen("MemoTab");
    EXPECT_EQ(note->currentType, game::NoteContentType::Memo);
    TapScreen("TODOTab");
    EXPECT_EQ(note->currentType, game::NoteContentType::Memo) << "0.2 s after the first: ignored";
    // The accepted swipe is now 0.2 + 0.4 = 0.6 s old, so the next tap is past the half second and
    // does nothing only because its page is already shown.
    lab.Wait(0.4);
    TapScreen("MemoTab");
    EXPECT_EQ(note->currentType, game::NoteContentType::Memo) << "towards the page shown: nothing";
    // Comes about 0.2 s after the tap on the page already shown and is still taken, so a tap that
    // changes nothing does not start a new half second.
    TapScreen("TODOTab");
    EXPECT_EQ(note->currentType, game::NoteContentType::TODO);
    lab.Wait(0.5);
    EXPECT_FALSE(ScreenShows("Pages/Memo")) << "the memo page slid away";
    EXPECT_FLOAT_EQ(ui::RectTransform::Find(*ScreenPart("Pages/TODO"))->anchoredPosition().x, 0);
}

TEST_F(PhoneLab, AHomeButtonPressedTwiceDoesNotRebuildItsScreen) {
    OpenPhone();
    TapScreen("Apps/Chatter");
    GameObject* list = Screen();
    const int shown = lab.Logged("Phone: screen Chatter_Main");
    // Called directly because the home screen's icon cannot be tapped while the list is up. Asking
    // for the screen already shown must leave both the object and the log count as they were.
    phone->ChangeScreen_Chatter_Main();
    lab.Wait(0.1);
    EXPECT_EQ(Screen(), list);
    EXPECT_EQ(lab.Logged("Phone: screen Chatter_Main"), shown);
    phone->NavigationBackCallback();
    // The first back goes from the list to home, the third build, and the second from home to
    // home, the fourth. Unlike the direct call above, back does not skip a screen already shown.
    phone->NavigationBackCallback();  // home's back leads home, built anew each time
    EXPECT_EQ(Current(), Intent::Home_Main);
    EXPECT_EQ(lab.Logged("Phone: screen Home_Main"), 4) << "start, opening, and the two backs";
}

TEST_F(PhoneLab, ANewMessageEndsTheListAndTheTextsFollowTheLanguage) {
    auto* languages = game::LanguageManager::Instance();
    languages->SetLanguages(game::LanguageType::English);
    // The player never walks to the corridor here, so these two are the only messages and the list
    // must hold exactly two items. One sender's messages are not merged into one.
    game::DataManager::Instance()->AddChatter(game::ChatterStringId::Go_to_office_room,
                                              game::SenderOfChat::Mei);
    game::DataManager::Instance()->AddChatter(game::ChatterStringId::Check_the_mortuary,
                                              game::SenderOfChat::Mei);
    OpenPhone();
    EXPECT_EQ(ScreenText("Apps/Notes/Label"), "Notes");
    TapScreen("Apps/Chatter");
    const auto& items = ScreenPart("List")->transform().children();
    ASSERT_EQ(items.size(), 2u);
    const ui::Text* last = items.back()->Find("Chat")->gameObject().GetComponent<ui::Text>();
    EXPECT_EQ(last->text, language->languageChatterDictionary.at(game::ChatterStringId::Check_the_mortuary))
        << "in the order received";

    // Changed while the chat list is up. The labels are checked on screens built afterwards, and
    // the expected message is looked up again after the change.
    languages->SetLanguages(game::LanguageType::Indonesia);
    TapPhone("Home");
    EXPECT_EQ(ScreenText("Apps/Notes/Label"), "Catatan") << "each screen is built in the current language";
    TapScreen("Apps/Chatter");
    // The list is fetched again because going home and back built another screen, and the first
    // reference belongs to the old one.
    const auto& again = ScreenPart("List")->transform().children();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.back()->Find("Chat")->gameObject().GetComponent<ui::Text>()->text,
              language->languageChatterDictionary.at(game::ChatterStringId::Check_the_mortuary));
}

TEST_F(PhoneLab, TheStoryAndTheChatLightTheirAppsWhileThePhoneIsAway) {
    game::DataManager::Instance()->AddChatter(game::ChatterStringId::Go_to_office_room,
                                              game::SenderOfChat::Mei);
    // Read straight after the call with no frame run, so the news is marked within AddChatter
    // itself. The button's badge below is read after 0.1 s.
    EXPECT_TRUE(phone->IsNotificationActive(PackageName::Chatter));
    EXPECT_FALSE(phone->IsNotificationActive(PackageName::Note));
    game::DataManager::Instance()->SwitchFlag(game::MemoFlag::CheckingTheElevator, false);
    EXPECT_TRUE(phone->IsNotificationActive(PackageName::Note));
    lab.Wait(0.1);
    EXPECT_TRUE(Badge());
    OpenPhone();
    TapScreen("Apps/Notes");
    EXPECT_FALSE(phone->IsNotificationActive(PackageName::Note)) << "seen";
    // Opening the phone and the notes clears only the notes' news. The chat's stays until the chat
    // itself is opened.
    EXPECT_TRUE(phone->IsNotificationActive(PackageName::Chatter));
}

}  // namespace
}  // namespace nw::test
