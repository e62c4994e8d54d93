// The player's states: what each entry shows and binds, the switches other parts make, carrying,
// inspecting, hiding places, the put-back and the enemy-facing answers.
#include <gtest/gtest.h>

#include "game/player/states/MovementBaseState.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using test::kEyeHeight;
using test::PlayerRig;
using test::TestInteractable;

// The engine comes first because the rig is built on it, and the player reference points into the
// rig. Destruction runs in reverse, so the rig goes while its engine still exists. gtest makes a
// new fixture for each test, so inventory, props and bindings do not carry over from one test to
// the next.
struct PlayerStates : ::testing::Test {
    Engine engine;
    PlayerRig rig{engine};
    PlayerController& player = *rig.player;

    // Tests start after one step because the player takes its scene root, masks and camera on the
    // first frame, and the come-out icon is hidden by then.
    PlayerStates() { rig.Frame(); }  // the first frame
    // A plain pointer for comparing by identity with the state objects that the player holds, such
    // as player.controlState.get().
    PlayerBaseState* state() const { return player.currentState; }
};

// What an entry leaves on screen and in the world, each entered from a state that differs in the
// columns it sets (an empty column of the entry table leaves that item as the state before had it).
struct EntryCase {
    const char* name;
    // Plain function pointers, so the table can hold both the named helpers below and lambdas
    // without captures.
    void (*from)(PlayerController&);
    void (*enter)(PlayerController&);
    bool pointerLocked, bodyAnimator, disableLight, panelShown, joystick, collisions, targetable;
};

// Named, not written as lambdas, because the table uses these two both as the state to come from
// and as the state to enter.
void Control(PlayerController& p) { p.EnablePlayer(); }
void Disable(PlayerController& p) { p.DisablePlayer(); }

// Each row puts the player in one state, switches it to another and reads the result at once. No
// frame runs in between, so every value must be set by the switch itself and not by a later update
// or a fade.
TEST_F(PlayerStates, EachEntrySetsThePointerPanelsBodyAndTargetability) {
    // The starting state is picked to show what the entry changes. Injured and pick-up both come
    // from disable, which leaves the joystick hidden and collisions off, so their true values
    // there must come from the new entry. Dead comes from control, where both are on.
    const EntryCase cases[] = {
        {"control", Disable, Control, true, true, false, true, true, true, true},
        {"disable", Control, Disable, false, false, true, false, false, false, false},
        {"injured", Disable, [](PlayerController& p) { p.InjuredPlayer(); }, false, true, true, false, true,
         true, true},
        {"pick-up", Disable, [](PlayerController& p) { p.InteractPickupPlayer(nullptr); }, false, false,
         false, true, true, true, true},
        {"dead", Control, [](PlayerController& p) { p.DeadPlayer(); }, false, false, true, false, false,
         false, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.from(player);
        // Forced off after the first state is entered, so a true below can come only from the
        // entry under test. Where false is expected, it shows that the entry does not switch the
        // animator on.
        rig.bodyAnimator->SetEnabled(false);
        c.enter(player);
        EXPECT_EQ(rig.app->pointerLocked(), c.pointerLocked);
        EXPECT_EQ(rig.app->pointerVisible(), !c.pointerLocked);
        EXPECT_EQ(rig.bodyAnimator->enabled(), c.bodyAnimator);
        EXPECT_EQ(rig.disableLight->activeSelf(), c.disableLight);
        EXPECT_EQ(rig.primaryEventPanel->alpha, c.panelShown ? 1.f : 0.f);
        // Alpha alone would leave an invisible panel still catching touches, so the two have to
        // change together.
        EXPECT_EQ(rig.primaryEventPanel->blocksRaycasts, c.panelShown);
        EXPECT_EQ(rig.joystickIcon->activeSelf(), c.joystick);
        EXPECT_EQ(rig.character->detectCollisions(), c.collisions);
        EXPECT_EQ(player.EnableTargetable(), c.targetable);
        player.ResetCameraFromFalling();
    }
}

// No frame runs between a switch and its check, so the movement controller must change state
// inside the player's own call. Injured is entered straight from disable, without passing through
// control.
TEST_F(PlayerStates, MovementFollowsTheStateAndDisablingSwitchesTheFlashlightOffSilently) {
    MovementController& m = *rig.movement;
    EXPECT_EQ(m.currentState(), m.movementEnableState());
    rig.flashlight->SwitchOnState(false);
    player.DisablePlayer();
    EXPECT_EQ(m.currentState(), m.movementDisableState());
    EXPECT_FALSE(rig.flashlight->isFlashlightOn);
    player.InjuredPlayer();
    EXPECT_EQ(m.currentState(), m.movementInjuredState());
}

TEST_F(PlayerStates, EntriesBindTheirHandlersWhateverTheStateBefore) {
    // The rows expect the light source and handphone handlers to be bound, so both items are owned
    // before any state is entered. Without the flashlight, q has no effect.
    rig.inventory->SetInventory(ItemType::Flashlight, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::Handphone, ItemCategoryType::None);
    auto a = rig.actions();
    struct Row {
        const char* name;
        void (*enter)(PlayerController&);
        // What is expected to be bound after the entry. The items column stands for three handlers
        // that go together: battery, medkit and energy drink.
        bool interact, takeItem, lightSource, items, handphone;
    };
    const Row rows[] = {
        {"control", [](PlayerController& p) { p.EnablePlayer(); }, true, true, true, true, true},
        {"disable", [](PlayerController& p) { p.DisablePlayer(); }, false, false, false, false, false},
        {"injured", [](PlayerController& p) { p.InjuredPlayer(); }, false, false, true, false, false},
        {"pick-up", [](PlayerController& p) { p.InteractPickupPlayer(nullptr); }, false, false, true, true,
         true},
        {"inspect", [](PlayerController& p) { p.InteractInspectPlayer(nullptr); }, false, false, false, false,
         false},
        {"dead", [](PlayerController& p) { p.DeadPlayer(); }, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from control, where all five columns are bound, so a false shows that
        // the switch took the handler away. The control row therefore enters control twice in a
        // row.
        player.EnablePlayer();
        row.enter(player);
        EXPECT_EQ(rig.Bound(a.Interact(), player.InteractCallback()), row.interact);
        EXPECT_EQ(rig.Bound(a.TakeItem(), player.TakeItemCallback()), row.takeItem);
        EXPECT_EQ(rig.Bound(a.LightSource(), player.LightSourceCallback()), row.lightSource);
        EXPECT_EQ(rig.Bound(a.UseBattery(), player.UseBatteryCallback()), row.items);
        EXPECT_EQ(rig.Bound(a.UseMedkit(), player.UseMedkitCallback()), row.items);
        EXPECT_EQ(rig.Bound(a.UseEnergyDrink(), player.UseEnergyDrinkCallback()), row.items);
        EXPECT_EQ(rig.Bound(a.Handphone(), player.HandphoneCallback()), row.handphone);
        // Dropping shares the Interact action with InteractCallback, so the two must not be bound
        // together, or one press would do both. The expected value comes from the current state
        // and needs no column: true in pick-up, false elsewhere. That row passes a null prop, so
        // the entry has to bind the drop even with nothing in hand.
        EXPECT_EQ(rig.Bound(a.Interact(), player.DropObjectCallback()), state() == player.pickupState.get());
        player.ResetCameraFromFalling();
    }
}

// Control is entered again directly and once more by way of disable. A handler that an exit forgot
// to remove, or an entry added twice, would show up as a size other than 1.
TEST_F(PlayerStates, ReenteringControlLeavesEveryHandlerBoundOnceSoOnePressUsesOneMedkit) {
    rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::None);
    player.EnablePlayer();
    player.EnablePlayer();
    player.DisablePlayer();
    player.EnablePlayer();
    auto a = rig.actions();
    // The light source and the handphone are not in the list because this test puts neither item
    // in the inventory.
    for (InputAction* action :
         {&a.Interact(), &a.TakeItem(), &a.UseBattery(), &a.UseMedkit(), &a.UseEnergyDrink()})
        EXPECT_EQ(action->performed.size(), 1u) << action->name();

    // Health is lowered first so that the 100 below proves the medkit worked.
    player.SetHealth(0.5f);
    rig.Press("3");
    EXPECT_EQ(player.health, 100);
    // Two medkits went in, so 2 - 1 = 1 is left. A second run of the handler on the same press
    // could have used the other one, and the single logged sound checks the same thing.
    EXPECT_EQ(rig.inventory->medkitInventory.stack, 1);
    EXPECT_EQ(rig.LoggedCount("play SFX_Medkit"), 1u);
}

// The player stays in control throughout, so the pick-up itself has to make q work. Waiting for
// the next entry into control would leave a flashlight that does nothing until some other state
// had come and gone.
TEST_F(PlayerStates, TakingTheFlashlightInControlMakesLightSourceWorkAtOnce) {
    rig.Press("q");
    EXPECT_FALSE(rig.flashlight->isFlashlightOn) << "not obtained yet";
    // One metre ahead at eye height, in the line of view, so that f has something to take.
    rig.Item(ItemType::Flashlight, {0, kEyeHeight, 1});
    rig.Press("f");
    EXPECT_EQ(state(), player.controlState.get());
    rig.Press("q");
    EXPECT_TRUE(rig.flashlight->isFlashlightOn);
}

// Both targets lie in the line of view, the battery at 1 m and the door at 2 m, so the zero counts
// mean that the keys were ignored and not that there was nothing to hit.
TEST_F(PlayerStates, InjuredKeepsTheFlashlightButIgnoresInteractTakeTheItemsAndThePhone) {
    rig.inventory->SetInventory(ItemType::Flashlight, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::Handphone, ItemCategoryType::None);
    rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::None);
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 2});
    test::CountingItem& battery = rig.Item(ItemType::Battery, {0, kEyeHeight, 1});
    // The argument sets the health. At 40, a medkit that worked would show both in the health and
    // in the stack.
    player.InjuredPlayer(40);
    rig.Press("q");
    EXPECT_TRUE(rig.flashlight->isFlashlightOn);
    // In order: interact, take item, battery, energy drink, medkit and handphone.
    for (const char* key : {"e", "f", "1", "2", "3", "tab"}) rig.Press(key);
    EXPECT_EQ(door.uses, 0);
    EXPECT_EQ(battery.reactions, 0);
    EXPECT_EQ(rig.inventory->medkitInventory.stack, 1);
    EXPECT_EQ(player.health, 40);
    EXPECT_FALSE(player.isOpenHandphone);
}

TEST_F(PlayerStates, ASwitchRunsTheOldExitThenTheNewEntryAndKeepsWhatItLeft) {
    // The control exit clears the aim label; the disable entry comes after it.
    rig.contextName->SetText("Door");
    player.DisablePlayer();
    EXPECT_EQ(rig.contextName->text, "");
    EXPECT_EQ(player.previousState, player.controlState.get());
    EXPECT_TRUE(player.IsPlayerDisable());
    player.DisablePlayer();  // the same state again: its exit and entry run, it is the one left
    // Repeating a state overwrites previousState with that same state, so control is no longer
    // remembered after the second call.
    EXPECT_EQ(player.previousState, player.disableState.get());
}

// ---- Carrying --------------------------------------------------------------------------------------

TEST_F(PlayerStates, PickingUpWithInteractCarriesThePropUntilInteractDropsIt) {
    test::TestProp& prop = rig.Prop({0, kEyeHeight, 1});
    rig.Frame();
    rig.Press("e");
    // Everything below depends on the prop being carried, so a failure here ends the test.
    ASSERT_EQ(state(), player.pickupState.get()) << "the same press does not drop it again";
    EXPECT_EQ(player.pickingObject, &prop);
    EXPECT_EQ(prop.pickupPhase, PickupPhase::Picked);
    EXPECT_FALSE(rig.interactableImage->enabled());
    // Kept as a Ref so that it can be asked again after the drop, when it turns false because its
    // object is gone. A plain pointer would dangle there.
    const Ref<GameObject> button = player.cancelContextButtons().at(CancelButtonContextName::PickableObject);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(button->transform().parent(), &rig.subCanvas->transform());

    rig.Press("e");
    EXPECT_EQ(state(), player.controlState.get());
    EXPECT_TRUE(prop.IsDropped());
    EXPECT_EQ(player.pickingObject, nullptr);
    EXPECT_FALSE(button) << "the cancel button goes with the pick-up";
    // Returning to control must both remove the drop handler and bind the interact handler once. A
    // leftover drop handler would make the size 2.
    EXPECT_EQ(rig.actions().Interact().performed.size(), 1u) << "only InteractCallback";
}

TEST_F(PlayerStates, ACutsceneThatDisablesThePlayerDropsTheCarriedProp) {
    test::TestProp& prop = rig.Prop({0, kEyeHeight, 1});
    prop.Interact(&player);
    // Switched on by hand, so that finding it off below shows that leaving the pick-up state hides
    // it.
    rig.pickupImage->SetEnabled(true);
    player.DisablePlayer();
    EXPECT_TRUE(prop.IsDropped());
    EXPECT_EQ(player.pickingObject, nullptr);
    EXPECT_FALSE(rig.pickupImage->enabled());
    EXPECT_FALSE(rig.Bound(rig.actions().Interact(), player.DropObjectCallback()));
    // The entry for this button stays in the collection after the drop, but its Ref is empty. Code
    // that looks it up must test the Ref before using it.
    EXPECT_FALSE(player.cancelContextButtons().at(CancelButtonContextName::PickableObject));
}

// The prop starts well away from the view at (5, 0, 5), so the first check shows that a frame
// places it along the view. Each later step changes one thing and runs one frame, and the changes
// to the wall and the frozen height add up.
TEST_F(PlayerStates, TheCarriedPropFollowsTheViewStopsAtWallsAndKeepsAFixedHeight) {
    test::TestProp& prop = rig.Prop({5, 0, 5});
    prop.adjustPickRotation = math::Euler(0, 90, 0);
    prop.Interact(&player);
    rig.Frame();
    EXPECT_NEAR(glm::distance(prop.transform().position(), Vector3(0, kEyeHeight, 1.5f)), 0, 1e-4f)
        << "objectPickedRange along the view";
    // The prop's rotation is the body's yaw plus its own adjustment: 0 + 90 = 90 here, and 180 +
    // 90 = 270 after the body turns.
    EXPECT_LT(math::Angle(prop.transform().rotation(), math::Euler(0, 90, 0)), 0.01f);

    rig.playerObject->transform().SetRotation(math::Euler(0, 180, 0));  // the body turns, the prop with it
    rig.Frame();
    EXPECT_LT(math::Angle(prop.transform().rotation(), math::Euler(0, 270, 0)), 0.01f);
    // Facing forward again, so that the wall added next stands in the view.
    rig.playerObject->transform().SetRotation(math::Identity());

    rig.Wall({0, kEyeHeight, 1.5f}, {4, 4, 1});  // its face at 1 m
    rig.Frame();
    // The wall is 1 m deep and centred at 1.5 m, so its near face is at 1.5 - 0.5 = 1. That is
    // nearer than the carrying distance of 1.5, so the prop stops at the face.
    EXPECT_NEAR(prop.transform().position().z, 1, 1e-3f);

    // With y frozen, the height comes from adjustPickPosition, 0.8, and no longer from the eye
    // height. The distance is still cut short by the wall, so z stays at 1.
    prop.freezePositionPoint.y = true;
    prop.adjustPickPosition = {0, 0.8f, 0};
    rig.Frame();
    EXPECT_NEAR(prop.transform().position().y, 0.8f, 1e-5f);
    EXPECT_NEAR(prop.transform().position().z, 1, 1e-3f);
}

// The player holds a pointer to an object that other code can destroy. Two frames pass before the
// check, so the return to control need not fall in the same frame as the destruction.
TEST_F(PlayerStates, APropDestroyedWhileCarriedReturnsThePlayerToControl) {
    test::TestProp& prop = rig.Prop({0, kEyeHeight, 1});
    player.InteractPickupPlayer(&prop);
    Destroy(&prop.gameObject());
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(state(), player.controlState.get());
    EXPECT_TRUE(rig.Bound(rig.actions().Interact(), player.InteractCallback()));
}

// The pick-up state is left and entered again for the second prop. The first must be let go while
// the player still refers to it, because storing the new prop too early could make the exit drop
// the wrong one.
TEST_F(PlayerStates, AskedToCarryASecondPropThePlayerDropsTheFirst) {
    test::TestProp& first = rig.Prop({0, kEyeHeight, 1});
    test::TestProp& second = rig.Prop({1, kEyeHeight, 1});
    first.Interact(&player);
    second.Interact(&player);
    EXPECT_TRUE(first.IsDropped());
    EXPECT_EQ(second.pickupPhase, PickupPhase::Picked);
    EXPECT_EQ(player.pickingObject, &second);
    EXPECT_EQ(state(), player.pickupState.get());
}

// ---- Inspecting ------------------------------------------------------------------------------------

TEST_F(PlayerStates, AnInspectionPausesTheGameAndClosesOnlyAfterItsEntrance) {
    InteractInspectBase& paper = rig.Inspectable({0, kEyeHeight, 1.2f});
    // Remembered because closing must put the object back exactly here, as checked without a
    // tolerance below.
    const Vector3 home = paper.transform().position();
    rig.Press("e");
    ASSERT_EQ(state(), player.inspectState.get());
    // The game is paused but the entrance still finishes within the wait below, so its motion must
    // run on time that ignores the time scale.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(rig.app->pointerLocked());
    EXPECT_EQ(rig.mainCanvas->alpha, 0);
    EXPECT_TRUE(rig.cameraInspect->activeSelf());
    EXPECT_EQ(rig.inspectInfo->text, paper.GetInspectText()) << "the object's own text";
    EXPECT_NE(rig.post->lastDepthOfFieldTweenId, -1) << "the view blurs";

    rig.Press("escape");  // during the 0.5 s entrance
    EXPECT_EQ(state(), player.inspectState.get());
    rig.Wait(0.5);
    // The object ends 0.2 m in front of the eyes, having started at 1.2 m.
    EXPECT_NEAR(glm::distance(paper.transform().position(), Vector3(0, kEyeHeight, 0.2f)), 0, 1e-4f);
    EXPECT_LT(math::Angle(paper.transform().rotation(), math::Euler(0, 180, 0)), 0.01f) << "faces the viewer";
    EXPECT_TRUE(rig.inspectUI->activeSelf());
    EXPECT_FALSE(rig.inspectInfoUI->activeSelf());
    EXPECT_TRUE(player.cancelContextButtons().at(CancelButtonContextName::Inspect));

    rig.Press("escape");
    EXPECT_EQ(state(), player.controlState.get());
    EXPECT_EQ(player.previousState, player.inspectState.get());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(rig.app->pointerLocked());
    EXPECT_EQ(rig.mainCanvas->alpha, 1);
    EXPECT_FALSE(rig.cameraInspect->activeSelf());
    EXPECT_FALSE(rig.inspectUI->activeSelf());
    // Checked right after the key press with no extra wait, so the object goes home at once and
    // does not travel back.
    EXPECT_EQ(paper.transform().position(), home);
    EXPECT_FALSE(paper.TouchInteract()) << "a tap cannot reopen it within its second";
    EXPECT_EQ(player.inspectingObject, nullptr);
}

TEST_F(PlayerStates, ClosingAnInspectionReturnsToTheStateItBeganIn) {
    InteractInspectBase& paper = rig.Inspectable({3, 0, 3});
    // Starts from injured and not control, so that a close that simply went to control would fail.
    player.InjuredPlayer();
    player.InteractInspectPlayer(&paper);
    // Longer than the 0.5 s entrance, during which escape is ignored.
    rig.Wait(0.6);
    rig.Press("escape");
    EXPECT_EQ(state(), player.injuredState.get());
    EXPECT_EQ(player.previousState, player.inspectState.get());
}

TEST_F(PlayerStates, DragsTurnTheInspectedObjectAboutTheViewersAxes) {
    InteractInspectBase& paper = rig.Inspectable({3, 0, 3});
    player.InteractInspectPlayer(&paper);
    rig.Wait(0.6);
    const Quaternion before = paper.transform().localRotation();
    // The first event only sets where the touch starts. The second moves it from x = 300 to x =
    // 340 at the same height, a drag of 40 that turns the object about the up axis alone.
    rig.Frame({TouchEvent{0, TouchPhase::Began, {300, 300}}});
    rig.Frame({TouchEvent{0, TouchPhase::Moved, {340, 300}}});
    // The turn is scaled by the fixed step. An inspection sets the time scale to 0, so a scaled
    // frame time would give no turn at all.
    const float k = PlayerController::inspectSensitivity * static_cast<float>(Time::fixedDeltaTime());
    const Quaternion expected = before * glm::angleAxis(glm::radians(40 * k), math::Up);
    EXPECT_LT(math::Angle(paper.transform().localRotation(), expected), 0.01f);
}

TEST_F(PlayerStates, AnInspectionInterruptedByACutsceneOrByItsObjectGoingAwayResumesTheGame) {
    InteractInspectBase& paper = rig.Inspectable({3, 0, 3});
    player.InteractInspectPlayer(&paper);
    player.DisablePlayer();  // during the entrance
    // Runs past the moment when the entrance would have ended, so a finishing callback that had
    // not been cancelled would show itself in the state or the Close binding.
    rig.Wait(0.6);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(state(), player.disableState.get()) << "the entrance's end does not reopen anything";
    EXPECT_FALSE(rig.Bound(rig.actions().Close(), player.SwitchToCloseInspectCallback()));

    InteractInspectBase& other = rig.Inspectable({3, 0, 3});
    // Back to control first, because an inspection returns to the state it began in and the check
    // below expects control.
    player.EnablePlayer();
    player.InteractInspectPlayer(&other);
    Destroy(&other.gameObject());
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(state(), player.controlState.get());
    EXPECT_EQ(Time::timeScale(), 1);
}

// Works without any inspection open. Here the first toggle leaves the panel off and the second
// turns it on, while CloseInspectInfoUI always ends with it off.
TEST_F(PlayerStates, TheInfoPanelOfAnInspectionToggles) {
    player.SwitchConditionOpenInspectInfoUI();
    EXPECT_FALSE(rig.inspectInfoUI->activeSelf());
    player.SwitchConditionOpenInspectInfoUI();
    EXPECT_TRUE(rig.inspectInfoUI->activeSelf());
    player.CloseInspectInfoUI();
    EXPECT_FALSE(rig.inspectInfoUI->activeSelf());
}

// ---- Hiding places, put-back, contracts ------------------------------------------------------------

TEST_F(PlayerStates, EWhileHiddenOnlyComesOut) {
    // In the line of view, so a press of e that also interacted while hidden would be counted
    // here.
    TestInteractable& door = rig.Interactable({0, kEyeHeight, 1.5f});
    GameObject& locker = engine.CreateGameObject("Locker");
    auto& hide = locker.AddComponent<test::TestHide>();
    EXPECT_FALSE(rig.comeOutIcon->activeSelf()) << "hidden on the first frame";

    // The order in which a hiding place takes the player: control's handlers go first, then the
    // place is recorded for ComeOut to use, and only then is coming out allowed.
    player.DisablePlayer();
    player.hideBase = &hide;
    player.EnableComeOut(true);
    EXPECT_TRUE(rig.comeOutIcon->activeSelf());
    rig.Press("e");
    EXPECT_EQ(hide.comingOut, 1);
    // Coming out puts the player back in control, which binds Interact during this very press, yet
    // the door must not react to it.
    EXPECT_EQ(door.uses, 0);
    EXPECT_EQ(player.hideBase, nullptr);
    EXPECT_EQ(state(), player.controlState.get());

    player.EnableComeOut(false);
    rig.Press("e");
    EXPECT_EQ(hide.comingOut, 1);
    EXPECT_EQ(door.uses, 1) << "E in control interacts";
    player.ComeOut();  // nothing recorded: nothing happens
    EXPECT_EQ(hide.comingOut, 1);
}

TEST_F(PlayerStates, HidingFlagsGoToTheBodyAnimator) {
    // The two flags are separate parameters, both true at once here. The strings have to match the
    // animator's parameter names, spaces included.
    player.SetAnimatorLockerHide(true);
    player.SetAnimatorBedHide(true);
    EXPECT_TRUE(rig.bodyAnimator->GetBool("Locker Hide"));
    EXPECT_TRUE(rig.bodyAnimator->GetBool("Bed Hide"));
    player.SetAnimatorLockerHide(false);
    EXPECT_FALSE(rig.bodyAnimator->GetBool("Locker Hide"));
}

TEST_F(PlayerStates, ThePutBackLeavesThePlayerInControlAtThePoseWhateverTheStateBefore) {
    const Vector3 point{4, 0, -2};
    const Quaternion facing = math::Euler(0, 90, 0);
    player.SetDefaultPositionAndRotation(point, facing);
    EXPECT_EQ(player.GetDefaultPosition(), point);
    // A state other than control, to show that the put-back does not return to the state before
    // it.
    player.InjuredPlayer();
    player.SetDefaultPositionAndRotation();
    // The put-back takes two steps. The call itself disables the player and moves it, and control
    // returns only on the next frame.
    EXPECT_EQ(state(), player.disableState.get());
    EXPECT_FALSE(rig.character->detectCollisions()) << "moved with collisions off";
    EXPECT_EQ(rig.playerObject->transform().position(), point);
    rig.Frame();
    EXPECT_EQ(state(), player.controlState.get());
    EXPECT_LT(math::Angle(rig.playerObject->transform().rotation(), facing), 0.01f);
}

TEST_F(PlayerStates, APlayerStandingStillIsNotMovingAndItsTargetIsItsPosition) {
    rig.playerObject->transform().SetPosition({2, 0, 3});
    rig.Frame();
    EXPECT_FALSE(player.IsTargetMove());
    // The target is the body's own position, not a point at eye height.
    EXPECT_EQ(player.TargetPosition(), Vector3(2, 0, 3));
    rig.character->Move({0.1f, 0, 0});
    EXPECT_TRUE(player.IsTargetMove());
    player.DisablePlayer();
    // The first of these frames can still count the move made above, so only the second shows a
    // player at rest.
    rig.Frame();
    rig.Frame();  // a whole frame without a move
    EXPECT_FALSE(player.IsTargetMove());
}

TEST_F(PlayerStates, TheFirstFrameTakesTheSceneRootTheMasksAndTheCamera) {
    EXPECT_EQ(player.mainScene, rig.gameplay->mainScene);
    // Masks hold one bit per layer, so the layer's index is shifted into place.
    EXPECT_EQ(player.itemMask, 1 << test::kItemLayer) << "from content/templates/managers/data-manager.json";
    EXPECT_EQ(player.environmentMask, static_cast<std::int32_t>(LayerMask::GetMask(
                                          {"Default", "Environment", "Interactable", "Door", "Hideable"})));
    // The bit of the player's layer must be clear in both masks, so they are joined and tested
    // once.
    EXPECT_EQ((player.environmentMask | player.itemAndReactableMask) & (1 << LayerMask::kPlayer), 0)
        << "no ray of the player's hits its own body";
    EXPECT_EQ(rig.flashlight->mainCamera, rig.camera);
    EXPECT_EQ(player.mainCamera, rig.camera);
    player.PlayerToMainScene();
    EXPECT_EQ(rig.playerObject->transform().parent(), rig.gameplay->mainScene.Get());
}

TEST_F(PlayerStates, ACancelButtonAddedTwiceReplacesTheFirst) {
    player.AddCancelButton(CancelButtonContextName::Inspect);
    const Ref<GameObject> first = player.cancelContextButtons().at(CancelButtonContextName::Inspect);
    player.AddCancelButton(CancelButtonContextName::Inspect);
    // The replaced button is gone once a frame has run. The child count then shows that nothing of
    // it stays behind on the canvas.
    rig.Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(player.cancelContextButtons().at(CancelButtonContextName::Inspect));
    EXPECT_EQ(rig.subCanvas->transform().childCount(), 1);
}

TEST_F(PlayerStates, TouchesAreTrackedWhileThePlayerIsEnabled) {
    EXPECT_TRUE(rig.input->touchTrackingEnabled());
    player.SetEnabled(false);
    EXPECT_FALSE(rig.input->touchTrackingEnabled());
    player.SetEnabled(true);
    EXPECT_TRUE(rig.input->touchTrackingEnabled());
    // Destroying the object while it is enabled must also end touch tracking, without a call to
    // SetEnabled(false). The player reference must not be used after this line, so only the input
    // service is asked.
    Destroy(rig.playerObject);
    rig.Frame();
    EXPECT_FALSE(rig.input->touchTrackingEnabled());
}

}  // namespace
}  // namespace nw::game
