// What the player does with the hands: the highlight, the aim label, using and tapping, taking items,
// the consumables and the reward offer, and the phone with its tutorial.
#include <gtest/gtest.h>

#include "game/menus/AdsManager.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/states/MovementBaseState.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using test::kEyeHeight;
using test::PlayerRig;
using test::TestInteractable;

// The members depend on their order: the rig is built on the engine and player refers into the
// rig. The constructor then runs one frame, so a test body starts with a player that has already
// been updated once.
struct PlayerHands : ::testing::Test {
    Engine engine;
    PlayerRig rig{engine};
    PlayerController& player = *rig.player;

    PlayerHands() { rig.Frame(); }
    // Looks at the first material only, and an empty list counts as not glowing.
    bool Glowing(const MaterialList& materials) const {
        return !materials.empty() && materials.front()->IsKeywordEnabled("_EMISSION");
    }
};

// ---- Highlight and aim -----------------------------------------------------------------------------

TEST_F(PlayerHands, ItemsAndReactablesInsideTheSphereGlowWithAPulseEachOfItsOwnColour) {
    test::CountingItem& near = rig.Item(ItemType::Battery, {1, 0.5f, 1});
    test::CountingItem& far = rig.Item(ItemType::Battery, {3, 0.5f, 1});
    TestInteractable& door = rig.Interactable({-1.5f, 1, 0}, Vector3(0.5f));
    // The lists are fetched once and kept, so the later checks look at the same materials after
    // the item has moved away.
    const MaterialList nearMaterials = near.GetMaterials(), farMaterials = far.GetMaterials();
    rig.Frame();
    EXPECT_TRUE(Glowing(nearMaterials));
    EXPECT_FALSE(Glowing(farMaterials)) << "outside the 2.5 m sphere";
    EXPECT_TRUE(Glowing(door.materials));
    EXPECT_EQ(player.hightlightItemMaterials().size(), 1u);
    EXPECT_EQ(player.hightlightReactableMaterials().size(), 1u);

    // The pulse's timer moves once per list, so twice a frame: weights t/d for items, 2t/d... then on.
    const float dt = static_cast<float>(engine.options.fixedFrameDelta);
    // Read after the frame, so it already includes both steps. The reactable list, handled second,
    // was blended at t; the item list, handled first, was blended one step earlier, at t - dt.
    const float t = player.elapsedTimeColor();
    const Color item = nearMaterials.front()->GetColor("_EmissionColor");
    const Color reactable = door.materials.front()->GetColor("_EmissionColor");
    const float itemWeight = (t - dt) / PlayerController::blendingColorDuration;
    const float reactableWeight = t / PlayerController::blendingColorDuration;
    // The weight scales the target colour up from black, so a channel is its target value times
    // the weight: 1 and 0.8 for the item's red and green, 1 for the reactable's blue.
    EXPECT_NEAR(item.r, 1 * itemWeight, 1e-5f);
    EXPECT_NEAR(item.g, 0.8f * itemWeight, 1e-5f);
    EXPECT_NEAR(reactable.b, 1 * reactableWeight, 1e-5f);

    near.transform().SetPosition({5, 0.5f, 5});
    rig.Frame();
    EXPECT_FALSE(Glowing(nearMaterials)) << "left the sphere";
    // No frame runs between this call and the check, so leaving the control state must itself
    // clear the glow instead of waiting for the next update.
    player.DisablePlayer();
    EXPECT_FALSE(Glowing(door.materials)) << "no state but control highlights";
}

TEST_F(PlayerHands, ThePulseRisesToTheTargetAtFourSecondsAndFallsBackByEight) {
    TestInteractable& door = rig.Interactable({-1.5f, 1, 0}, Vector3(0.5f));
    // Waits add up, so the four calls sample at 1, 2, 3 and 4 seconds. The timer runs at double
    // speed and stands near 2, 4, 6 and 8, which gives weights of 0.5, 1, 0.5 and 0 on a target
    // red of 0.2. The tolerance absorbs the odd frame between samples.
    auto redAfter = [&](double seconds) {
        rig.Wait(seconds);
        return door.materials.front()->GetColor("_EmissionColor").r;
    };
    // Two steps a frame: the reactable list's weight reaches 1 after 2 s of frames.
    EXPECT_NEAR(redAfter(1), 0.2f * 0.5f, 0.01f);
    EXPECT_NEAR(redAfter(1), 0.2f, 0.01f);
    EXPECT_NEAR(redAfter(1), 0.2f * 0.5f, 0.01f);
    EXPECT_NEAR(redAfter(1), 0, 0.01f);
}

TEST_F(PlayerHands, TheAimLabelNamesAnItemOrAReactableAndClearsOnAMiss) {
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    rig.Frame();
    EXPECT_EQ(rig.contextName->text, "Door");
    EXPECT_TRUE(rig.interactableImage->enabled());
    // Placed on the same line of sight as the door but a metre nearer, so the label has to change
    // although the door has not moved.
    test::CountingItem& key = rig.Item(ItemType::CommonKey, {0, kEyeHeight, 1});
    rig.Frame();
    EXPECT_EQ(rig.contextName->text, key.ContextName()) << "the item before what lies behind it";
    Destroy(&key.gameObject());
    door.transform().SetPosition({0, kEyeHeight, 3.5f});  // beyond the 2.5 m reach
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.contextName->text, "");
    EXPECT_FALSE(rig.interactableImage->enabled());
}

// ---- Use, taps, taking -----------------------------------------------------------------------------

TEST_F(PlayerHands, InteractUsesWhatTheViewAimsAtWithinReach) {
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    rig.Press("e");
    EXPECT_EQ(door.uses, 1);
    // Still straight ahead, so distance alone is what keeps the second press from adding a use.
    door.transform().SetPosition({0, kEyeHeight, 3.2f});
    rig.Frame();
    rig.Press("e");
    EXPECT_EQ(door.uses, 1);
}

TEST_F(PlayerHands, TakingAnItemRunsItsReactionTwiceShowsItAndDestroysIt) {
    // The last argument is the amount the item carries, which is why one press takes the battery
    // stack from 0 to 2.
    test::CountingItem& battery = rig.Item(ItemType::Battery, {0, kEyeHeight, 1}, 2);
    // Taken before the press because the plain reference is no longer usable once the item is
    // destroyed; the Ref turns false instead, and that is what the test checks.
    const Ref<GameObject> object(&battery.gameObject());
    rig.Press("f");
    EXPECT_FALSE(object);
    EXPECT_EQ(rig.inventory->batteryInventory.stack, 2);
    EXPECT_TRUE(rig.Logged("Item obtained:"));
    EXPECT_TRUE(rig.Logged("play SFX_PickItem"));
}

TEST_F(PlayerHands, AFullStackRefusesTheItemWhichReactsOnceAndStays) {
    // Five units are enough to fill the medkit stack, so the one lying in the world is refused.
    for (int i = 0; i < 5; ++i) rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::None);
    test::CountingItem& medkit = rig.Item(ItemType::Medkit, {0, kEyeHeight, 1});
    rig.Press("f");
    // One reaction marks the attempt and a second follows only on acceptance, so a refused item
    // stops at one. The pick-up sound likewise belongs to success alone.
    EXPECT_EQ(medkit.reactions, 1);
    EXPECT_FALSE(medkit.gameObject().IsMarkedForDestroy());
    EXPECT_TRUE(rig.Logged("Notice: Message_Notice_FullItem"));
    EXPECT_FALSE(rig.Logged("play SFX_PickItem"));
}

TEST_F(PlayerHands, AnAcceptedItemReactsTwice) {
    test::CountingItem& key = rig.Item(ItemType::OfficeKey, {0, kEyeHeight, 1});
    rig.Frame();
    // Called directly, with no frame before the counter is read, so the taken item can still be
    // asked how often it reacted. After a press, as in the battery test, the object is already
    // gone.
    EXPECT_TRUE(player.TakeItem());
    EXPECT_EQ(key.reactions, 2);
    EXPECT_TRUE(player.UseItemWhenAvailable(ItemType::OfficeKey));
    EXPECT_TRUE(player.UseItemWhenAvailable(ItemType::OfficeKey)) << "a single item is never used up";
    // This key was never picked up, so the answer is false; having another key does not help.
    EXPECT_FALSE(player.UseItemWhenAvailable(ItemType::MortuaryKey));
}

TEST_F(PlayerHands, UsingAStackableItemTakesOneUnit) {
    // Two units are put in so that one is left after the use: 2 - 1 = 1. With a single unit the
    // test could not tell taking one from emptying the stack.
    rig.inventory->SetInventory(ItemType::CommonKey, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::CommonKey, ItemCategoryType::None);
    EXPECT_TRUE(player.UseItemWhenAvailable(ItemType::CommonKey));
    EXPECT_EQ(rig.inventory->commonKeyInventory.stack, 1);
}

TEST_F(PlayerHands, ATapOnAnItemInFrontOfAnInteractableTakesTheItemOnly) {
    // The door stands at 2 m and the key at 1 m on the line through the screen's centre, so the
    // same tap can reach either of them depending on whether the key is still there.
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    const Ref<GameObject> key(&rig.Item(ItemType::CommonKey, {0, kEyeHeight, 1}).gameObject());
    rig.Tap(PlayerRig::ScreenCentre());
    EXPECT_EQ(rig.inventory->commonKeyInventory.stack, 1);
    EXPECT_FALSE(key);
    EXPECT_EQ(door.uses, 0);
    // Stricter than the line above: the door is not even asked whether it accepts the touch while
    // an item takes the tap.
    EXPECT_EQ(door.touchAsks, 0);
    rig.Tap(PlayerRig::ScreenCentre());
    EXPECT_EQ(door.uses, 1) << "with the item gone the tap uses the door";
    door.acceptsTouch = false;
    rig.Tap(PlayerRig::ScreenCentre());
    EXPECT_EQ(door.uses, 1) << "refused by its TouchInteract";
}

TEST_F(PlayerHands, OfTwoTapsEndingTogetherOnlyTheFirstTakesAnItem) {
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    rig.Item(ItemType::CommonKey, {0, kEyeHeight, 1});
    // Both fingers go down in one frame and lift in the next, so the two taps end in the same
    // update. If the second were handled too, it could raise the stack to 2 or pass on to the door
    // behind.
    rig.Frame({TouchEvent{0, TouchPhase::Began, PlayerRig::ScreenCentre()},
               TouchEvent{1, TouchPhase::Began, PlayerRig::ScreenCentre()}});
    rig.Frame({TouchEvent{0, TouchPhase::Ended, PlayerRig::ScreenCentre()},
               TouchEvent{1, TouchPhase::Ended, PlayerRig::ScreenCentre()}});
    EXPECT_EQ(rig.inventory->commonKeyInventory.stack, 1);
    EXPECT_EQ(door.uses, 0) << "the second tap is ignored that frame";
}

TEST_F(PlayerHands, ATapOverTheInterfaceReachesNothingInTheWorld) {
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    // Answers true for any point and finger, so the whole screen counts as interface. The same
    // door would otherwise be used by this tap.
    rig.input->SetPointerOverElementTest([](Vector2, int) { return true; });
    rig.Tap(PlayerRig::ScreenCentre());
    EXPECT_EQ(door.uses, 0);
}

TEST_F(PlayerHands, ATapMayStartAnInspection) {
    InteractInspectBase& paper = rig.Inspectable({0, kEyeHeight, 1.2f});
    rig.Wait(1);  // past the object's own one-second tap gate
    rig.Tap(PlayerRig::ScreenCentre());
    // The state alone would not show which object is being held, so the object is compared by
    // address as well.
    EXPECT_EQ(player.currentState, player.inspectState.get());
    EXPECT_EQ(player.inspectingObject, &paper);
}

// ---- Consumables and rewards -----------------------------------------------------------------------

struct MedkitCase {
    const char* name;
    float health;
    int medkits;
    float healthAfter;
    int medkitsAfter;
    // Whether the press must leave the reward notice showing. In the table this follows the empty
    // stack alone, whatever the health.
    bool offered;
};

TEST_F(PlayerHands, AMedkitHealsUnlessTheBarIsFullAndAnEmptyStackOffersTheReward) {
    // At a ceiling of 100, a health of 99.5 already counts as full: the first row keeps both
    // medkits and heals nothing. The second row has the same bar but no medkits and still offers
    // the reward, so an empty stack is answered even when healing would be pointless.
    const MedkitCase cases[] = {
        {"full bar, two medkits", 99.5f, 2, 99.5f, 2, false},
        {"full bar, none", 99.5f, 0, 99.5f, 0, true},
        {"half, none", 50, 0, 50, 0, true},
        {"half, one", 50, 1, 100, 0, false},
    };
    for (const MedkitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have shown a notice, and a new one within the gate's time would be
        // dropped. Waiting it out, with a tenth of a second to spare, keeps the rows independent
        // of their order.
        rig.Wait(PlayerController::canChangeRewardAdsDuration + 0.1);  // the notice gate is open
        // Starts from a hidden label, so that its being active afterwards can only come from this
        // row's press.
        rig.rewardText->gameObject().SetActive(false);
        rig.inventory->medkitInventory.stack = c.medkits;
        player.SetHealthFix(c.health);
        rig.Press("3");
        EXPECT_FLOAT_EQ(player.health, c.healthAfter);
        EXPECT_EQ(rig.inventory->medkitInventory.stack, c.medkitsAfter);
        EXPECT_EQ(rig.rewardText->gameObject().activeSelf(), c.offered);
        if (c.offered) {
            // This fixture adds no AdsManager, so the notice is the player's own fixed text. With
            // a manager present the text is the manager's answer, as a later test shows.
            EXPECT_EQ(rig.rewardText->text, PlayerController::adsCannotBeLoadedMessage);
        }
    }
}

TEST_F(PlayerHands, BatteryAndEnergyDrinkFillTheirBars) {
    rig.inventory->SetInventory(ItemType::Battery, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::EnergyDrink, ItemCategoryType::None);
    // Both bars start low, so that reaching the maximum proves the consumable filled them.
    // BatteryPercentage is a fraction, which makes 1 a full battery.
    rig.flashlight->remainingBattery = 20;
    rig.movement->stamina = 10;
    rig.Press("1");
    rig.Press("2");
    EXPECT_EQ(rig.flashlight->BatteryPercentage(), 1);
    EXPECT_EQ(rig.movement->stamina, rig.movement->maximumStamina);
    EXPECT_EQ(rig.inventory->batteryInventory.stack, 0);
    EXPECT_EQ(rig.inventory->energyDrinkInventory.stack, 0);
    EXPECT_TRUE(rig.Logged("play SFX_EnergyDrink"));
}

TEST_F(PlayerHands, TheRewardNoticeShowsAtMostOnceInTwoAndAHalfSecondsAndHidesAfterTwo) {
    rig.Wait(PlayerController::canChangeRewardAdsDuration);
    // No battery is in the inventory, so pressing the key leads to the reward notice instead of a
    // recharge.
    rig.flashlight->remainingBattery = 10;
    rig.Press("1");
    EXPECT_TRUE(rig.rewardText->gameObject().activeSelf());
    // A marker: showing the notice again would overwrite this text, so finding it unchanged proves
    // the second press was dropped.
    rig.rewardText->SetText("shown");
    rig.Wait(1);
    rig.Press("1");
    EXPECT_EQ(rig.rewardText->text, "shown") << "dropped within 2.5 s";
    rig.Wait(1);
    EXPECT_FALSE(rig.rewardText->gameObject().activeSelf()) << "hidden 2 s after it showed";
    rig.Press("1");
    EXPECT_FALSE(rig.rewardText->gameObject().activeSelf()) << "still within 2.5 s of the one shown";
    // About 2.5 s have now passed since the notice first showed, but only half a second since the
    // last dropped press. The notice appearing again shows that dropped presses do not restart the
    // gate.
    rig.Wait(0.5);
    rig.Press("1");
    EXPECT_TRUE(rig.rewardText->gameObject().activeSelf());
}

TEST_F(PlayerHands, WithAnAdsManagerTheRewardNoticeIsItsAnswer) {
    engine.CreateGameObject("AdsManager").AddComponent<AdsManager>();
    rig.Wait(PlayerController::canChangeRewardAdsDuration);
    // The stack is empty, so the call turns into a request for a reward. The manager names the
    // item it was asked for in the log, and its message goes on the label.
    player.UseEnergyDrink();
    EXPECT_EQ(rig.rewardText->text, AdsManager::adsLoadingMessage);
    EXPECT_TRUE(rig.Logged("Rewarded ad for EnergyDrink asked"));
}

// ---- The phone -------------------------------------------------------------------------------------

struct PlayerPhone : PlayerHands {
    // Points at a component on the player object, which the constructor below creates; the fixture
    // does not own it.
    HandphoneHandleController* phone = nullptr;
    // A bare screen named after its intent.
    static ScreenContent Screen(Intent intent) {
        ScreenContent screen;
        screen.intent = intent;
        // The object built for a screen carries the intent's name, which lets a test tell from
        // currentContent which screen was really built.
        screen.content = std::make_shared<FunctionTemplate>(
            "screen", [intent](Engine& e, Transform* parent) -> GameObject& {
                return e.CreateGameObject(std::string(EnumName(intent)), parent);
            });
        return screen;
    }
    // The base fixture has already built the rig and run a frame, so the phone is added to a
    // running player: first its display and two screens, then the link from the player, then the
    // inventory item.
    PlayerPhone() {
        phone = &rig.playerObject->AddComponent<HandphoneHandleController>();
        phone->mainScreen = &ui::RectTransform::Of(engine.CreateGameObject("Display"));
        phone->screenContents = {Screen(Intent::Home_Main), Screen(Intent::Maps_Main)};
        player.handphoneHandleController = phone;
        rig.inventory->SetInventory(ItemType::Handphone, ItemCategoryType::None);
        rig.Wait(1);  // past the toggle's first second
    }
};

TEST_F(PlayerPhone, OpeningPausesTheGameFreesThePointerAndTakesTheActionsAway) {
    rig.Press("tab");
    EXPECT_TRUE(player.isOpenHandphone);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(rig.app->pointerLocked());
    EXPECT_EQ(rig.mainCanvas->alpha, 0);
    EXPECT_EQ(rig.movement->currentState(), rig.movement->movementDisableState());
    EXPECT_TRUE(rig.phoneHandle->gameObject().activeSelf());
    EXPECT_TRUE(rig.closePhoneButton->gameObject().activeSelf());
    EXPECT_TRUE(rig.Logged("music ducked on unscaled time"));
    EXPECT_TRUE(rig.Logged("play SFX_HandphoneUp"));
    EXPECT_TRUE(rig.Logged("Phone: screen Home_Main"));
    // The handler lists must be completely empty, not just lack the player's own callback. The
    // phone action is among them, so while the phone is open a key press cannot close it and the
    // tests call Handphone() directly.
    auto a = rig.actions();
    for (InputAction* action :
         {&a.Interact(), &a.TakeItem(), &a.UseBattery(), &a.UseMedkit(), &a.Handphone()})
        EXPECT_EQ(action->performed.size(), 0u) << action->name();

    // The time scale is 0 here, so movement that followed scaled time would not advance however
    // long the wait.
    rig.Wait(1);
    EXPECT_EQ(rig.phoneHandle->anchoredPosition(), Vector2(0, 0)) << "slid up on unscaled time";
    EXPECT_EQ(rig.closePhoneButton->alpha, 1);
}

TEST_F(PlayerPhone, TheToggleActsOnceASecondAndClosingResumesOnlyWhenThePhoneHasSlidAway) {
    // Switched on by hand, so that closing the phone can be seen to switch it off.
    rig.mapCamera->SetActive(true);
    rig.Press("tab");
    rig.Press("tab");
    EXPECT_TRUE(player.isOpenHandphone) << "the phone's own button is unbound while it is open";
    player.Handphone();  // the close button, within the second
    EXPECT_TRUE(player.isOpenHandphone);
    rig.Wait(1);
    player.Handphone();
    // Closing has two stages. The open flag, the map camera and the close button change at once;
    // the time scale, the phone itself, the pointer lock, the main canvas and the bindings come
    // back only when the slide has ended.
    EXPECT_FALSE(player.isOpenHandphone);
    EXPECT_FALSE(rig.mapCamera->activeSelf());
    EXPECT_FALSE(rig.closePhoneButton->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0) << "until the slide ends";
    rig.Wait(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(rig.phoneHandle->gameObject().activeSelf());
    EXPECT_TRUE(rig.app->pointerLocked());
    EXPECT_EQ(rig.mainCanvas->alpha, 1);
    EXPECT_TRUE(rig.Bound(rig.actions().Handphone(), player.HandphoneCallback()));
    EXPECT_TRUE(rig.Bound(rig.actions().Interact(), player.InteractCallback()));
}

TEST_F(PlayerPhone, OpeningAgainWhileTheCloseStillSlidesKeepsTheGamePaused) {
    rig.Press("tab");
    rig.Wait(1);
    player.Handphone();
    rig.Wait(0.5);
    player.OpenPhone(Intent::Maps_Main, true);  // a chat bubble's tap, half-way down
    // Long enough for the interrupted close to have reached its end. If that end still took
    // effect, the time scale would be 1 and the phone hidden, even though it was opened again.
    rig.Wait(1.5);
    EXPECT_TRUE(player.isOpenHandphone);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(rig.phoneHandle->gameObject().activeSelf());
    // Checks both the chosen screen and the object built for it, since the phone was first opened
    // on Home_Main.
    EXPECT_EQ(phone->currentScreenContent()->intent, Intent::Maps_Main);
    EXPECT_EQ(phone->currentContent()->name(), "Maps_Main");
}

TEST_F(PlayerPhone, DyingWithThePhoneOutPutsItAwaySoTheDeadEndingStillComes) {
    rig.Press("tab");
    // The three checks that follow run without a frame in between, so death puts the phone away at
    // once instead of through the usual slide.
    player.DeadPlayer();
    EXPECT_FALSE(player.isOpenHandphone);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(rig.phoneHandle->gameObject().activeSelf());
    rig.Wait(3.1);
    EXPECT_NE(rig.transition->lastRequest(), nullptr);
    EXPECT_FALSE(rig.Bound(rig.actions().Interact(), player.InteractCallback()))
        << "the slide's end gives nothing back";

    // The same while the phone slides away.
    player.ResetCameraFromFalling();
    player.EnablePlayer();
    rig.Wait(1);
    rig.Press("tab");
    rig.Wait(1);
    player.Handphone();
    // The phone already counts as closed here, but the game is still paused until the slide ends,
    // so death has to restore the time scale itself.
    player.DeadPlayer();
    EXPECT_EQ(Time::timeScale(), 1);
    // Outlasts the slide that was under way; its end must not hand the actions back to a dead
    // player.
    rig.Wait(1.5);
    EXPECT_FALSE(rig.Bound(rig.actions().Interact(), player.InteractCallback()));
}

TEST(PlayerPhoneTutorial, TheFirstPhonePressShowsTheTutorialOnceAndOpensThePhone) {
    Engine engine;
    // The tutorial option is passed when the rig is built, so this test makes its own engine and
    // rig instead of using the fixture.
    PlayerRig rig(engine, {.phoneTutorialDue = true});
    PlayerController& player = *rig.player;
    rig.inventory->SetInventory(ItemType::Handphone, ItemCategoryType::None);
    rig.Wait(1);
    rig.Press("tab");
    EXPECT_EQ(rig.tutorialsBuilt, 1);
    // The stored 1 records that the tutorial was shown, and the count stays at one when the phone
    // is opened again.
    EXPECT_EQ(rig.prefs->GetInt(IntPrefsEnum::PlayerData_OneTimeTutorial_Phone), 1);
    EXPECT_TRUE(player.isOpenHandphone);
    rig.Wait(1);
    player.Handphone();
    // Covers both the closing slide and the toggle's one-second limit, so the next press really
    // does open the phone again.
    rig.Wait(1.1);
    rig.Press("tab");
    EXPECT_EQ(rig.tutorialsBuilt, 1);
}

}  // namespace
}  // namespace nw::game
