// The door family driven the way the game drives it: the player's interact key ("e") on the door in
// the centre of the view, the doctor's calls, the story's ResetDoor and the trigger volumes' calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/shared/contracts/IAutomaticDoorInteractable.h"
#include "game/world/InteractAutomaticDoorBase.h"
#include "game/world/InteractDoorController.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/InteractLockableDoorUsingFlagController.h"
#include "game/world/InteractOpenableOnlyDoorBase.h"
#include "game/world/InteractPlayableIncludePlayerDoorController.h"
#include "game/world/InteractTriggerEventLockableDoorBase.h"
#include "game/world/InteractTriggerFindKeyCardFlagDoorController.h"
#include "game/world/InteractTriggerKadaverIntroductionDoorController.h"
#include "tests/support/PlayerRig.h"

namespace nw::test {
namespace {

using game::ItemCategoryType;
using game::ItemType;
using game::MemoFlag;

// Drives the door types through a PlayerRig, with results read from the door's own state, the
// inventory and the log. Door<T> builds a door ahead of the player, the test sets its fields, and
// rig.Frame() then lets it start with those values, so configuration has to come before that first
// frame. After that a test presses the key, calls the door directly or passes it a collider.
// Between two uses of an opened door the tests wait, since a use within the cooldown is ignored.
class Doors : public ::testing::Test {
protected:
    // A door 1.5 m ahead of the player, its aim box in the centre of the view, with its obstacle.
    template <class T>
    T& Door(Vector3 position = {0, 0, 1.5f}, std::string name = "Door") {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(position);
        // The box is 2 m high with its centre at y = 1, so it reaches from the object's origin at
        // the floor up to 2 m.
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({1, 2, 0.2f});
        box.SetCenter({0, 1, 0});
        auto& obstacle = object.AddComponent<NavMeshObstacle>();
        T& door = object.AddComponent<T>();
        door.obstacle = &obstacle;
        return door;
    }
    void GiveKeys(ItemType type, int count) {
        // One call adds one item, so a count of 4 takes four calls and leaves a stack of 4.
        for (int i = 0; i < count; ++i) rig.inventory->SetInventory(type, ItemCategoryType::Important);
    }
    // Counts common keys alone; a mortuary key handed out by GiveKeys does not show up here.
    int CommonKeys() const { return rig.inventory->commonKeyInventory.stack; }
    // The story records of the first two steps, the first needing a flashlight and a common key; set
    // after the managers' first frame, which takes the scene's (none).
    void StoryRecords(bool secondStepReached) {
        rig.Frame();
        game::FlagData first;
        first.memoFlag = MemoFlag::WakeUpAndOpenUGDDoor;
        first.itemRequires = {ItemType::Flashlight, ItemType::CommonKey};
        first.isActive = true;
        game::FlagData second;
        second.memoFlag = MemoFlag::CheckingTheElevator;
        // Whether the second step counts as reached decides how an event door bound to that step
        // starts.
        second.isActive = secondStepReached;
        rig.data->memoDatas = {first, second};
        // The values are indices into memoDatas and must follow the order of the list just set.
        rig.data->memoDataDictionary[MemoFlag::WakeUpAndOpenUGDDoor] = 0;
        rig.data->memoDataDictionary[MemoFlag::CheckingTheElevator] = 1;
    }
    static bool ObstacleOn(const game::InteractDoorBase& door) { return door.obstacle->enabled(); }

    Engine engine;
    PlayerRig rig{engine};
};

TEST_F(Doors, AUseWithinTheCooldownIsIgnoredAndTheObstacleFollowsTheLeaf) {
    auto& door = Door<game::InteractDoorController>();
    rig.Frame();
    EXPECT_TRUE(door.isClosed);
    EXPECT_TRUE(ObstacleOn(door));

    rig.Press("e");
    EXPECT_FALSE(door.isClosed);
    EXPECT_FALSE(ObstacleOn(door)) << "an open door lets agents through";
    rig.Wait(0.3);
    rig.Press("e");
    EXPECT_FALSE(door.isClosed) << "0.3 s after the first use the second is ignored";
    rig.Wait(0.6);
    // This use comes 0.9 s after the first and 0.6 s after the ignored one, so the cooldown has
    // run out.
    rig.Press("e");
    EXPECT_TRUE(door.isClosed);
    EXPECT_TRUE(ObstacleOn(door));
}

TEST_F(Doors, AForcedOpeningHoldsTheDoorOpenForItsOwnCooldown) {
    auto& door = Door<game::InteractDoorController>();
    rig.Frame();
    ASSERT_TRUE(door.IsDoorOpenable());
    // The argument is the cooldown in seconds that this opening sets, in place of the door's usual
    // one.
    door.InteractDoor(1.7f);
    EXPECT_FALSE(door.IsDoorOpenable());
    // One second is longer than the usual cooldown, so if the next press is ignored, it is because
    // of the 1.7 s.
    rig.Wait(1.0);
    rig.Press("e");
    EXPECT_FALSE(door.isClosed) << "the player cannot close it before 1.7 s have passed";
    // 1.0 + 0.8 = 1.8 s since the forced opening, just past its 1.7 s, so the door answers the key
    // again.
    rig.Wait(0.8);
    rig.Press("e");
    EXPECT_TRUE(door.isClosed);
}

TEST_F(Doors, AKeyDoorUnlocksOnOneUseOpensOnTheNextAndSaysWhatItWantsWithoutTheKey) {
    auto& door = Door<game::InteractLockableDoorUsingKeyController>();
    rig.Frame();
    EXPECT_FALSE(door.IsDoorOpenable()) << "the doctor does not open a locked door";

    // Without a key the use changes nothing on the door and ends in a notice.
    rig.Press("e");
    EXPECT_TRUE(door.isLocked);
    EXPECT_TRUE(door.isClosed);
    EXPECT_TRUE(rig.Logged("Notice: "));
    EXPECT_TRUE(rig.Logged("CommonKey")) << "the need-item notice names the key";

    GiveKeys(ItemType::CommonKey, 1);
    // No wait is needed here or before the next press: neither the refused use nor the unlocking
    // holds the door back as an opening does.
    rig.Press("e");
    EXPECT_FALSE(door.isLocked);
    EXPECT_TRUE(door.isClosed) << "unlocking takes a use of its own";
    EXPECT_TRUE(rig.Logged("Door sound: Door openedLockClip"));
    // The key is used up by the unlocking, not by the opening that follows.
    EXPECT_EQ(CommonKeys(), 0);
    rig.Press("e");
    EXPECT_FALSE(door.isClosed);
}

TEST_F(Doors, ThreeCommonKeyDoorsUseThreeKeys) {
    // The three doors stand apart, and just the first is in front of the player. They are
    // therefore used through Interact, which needs neither aim nor key press.
    auto& first = Door<game::InteractLockableDoorUsingKeyController>({0, 0, 1.5f}, "First");
    auto& second = Door<game::InteractLockableDoorUsingKeyController>({0, 0, 20}, "Second");
    auto& third = Door<game::InteractLockableDoorUsingKeyController>({0, 0, 30}, "Third");
    rig.Frame();
    GiveKeys(ItemType::CommonKey, 4);
    for (auto* door : {&first, &second, &third}) door->Interact(rig.player);
    EXPECT_FALSE(first.isLocked || second.isLocked || third.isLocked);
    // Four keys less one for each of the three doors leaves one.
    EXPECT_EQ(CommonKeys(), 1);
}

TEST_F(Doors, APermanentlyLockedDoorShowsItsNoticeEveryTime) {
    auto& door = Door<game::InteractLockableDoorPermanentlyController>();
    rig.Frame();
    // The player holds a key so that the test can show the door does not take it: one is held
    // before and after both uses.
    GiveKeys(ItemType::CommonKey, 1);
    rig.Press("e");
    // Lets the cooldown pass, so that the second press counts as a use of its own and must bring
    // its own notice.
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_TRUE(door.isLocked);
    EXPECT_EQ(rig.LoggedCount("Notice: "), 2u);
    EXPECT_EQ(CommonKeys(), 1);
}

TEST_F(Doors, AFlagDoorFollowsTheStorySteps) {
    auto& door = Door<game::InteractLockableDoorUsingFlagController>();
    door.memoFlagKeys = {MemoFlag::GotoControlRoom, MemoFlag::OnReceptionist};
    rig.Frame();

    struct Case {
        bool memoAsKey;
        MemoFlag step;
        bool locked;
    };
    // With memoAsKey on, the steps in memoFlagKeys unlock the door and other steps lock it; with
    // it off, the listed steps lock it and the others unlock it. CheckingTheElevator is not
    // listed, so the door is locked there with memoAsKey on and unlocked with it off.
    const Case cases[] = {
        {true, MemoFlag::GotoControlRoom, false},      {true, MemoFlag::CheckingTheElevator, true},
        {false, MemoFlag::GotoControlRoom, true},      {false, MemoFlag::OnReceptionist, true},
        {false, MemoFlag::CheckingTheElevator, false}, {false, MemoFlag::WakeUpAndOpenUGDDoor, false},
    };
    for (const Case& c : cases) {
        // One door goes through all the cases, so ResetDoor has to decide from the step and
        // memoAsKey, whatever state the previous case left.
        door.memoAsKey = c.memoAsKey;
        door.ResetDoor(c.step);
        EXPECT_EQ(door.isLocked, c.locked) << "memoAsKey " << c.memoAsKey << " at " << EnumName(c.step);
    }

    door.memoAsKey = true;
    door.ResetDoor(MemoFlag::GotoControlRoom);
    rig.Press("e");
    ASSERT_FALSE(door.isClosed);
    // The door stands open and this step is not in the list, so the reset has both to close and to
    // lock it.
    door.ResetDoor(MemoFlag::CheckingTheElevator);
    EXPECT_TRUE(door.isClosed) << "a door the new step locks closes itself";
    EXPECT_TRUE(door.isLocked);
    // OnReceptionist is listed, so this step unlocks the door, but a reset does not open it.
    door.ResetDoor(MemoFlag::OnReceptionist);
    EXPECT_TRUE(door.isClosed) << "unlocking leaves it closed";
}

TEST_F(Doors, ATriggerBoxDoorSlamsOnlyWhenItStoodOpen) {
    auto& door = Door<game::InteractLockableDoorUsingTriggerBoxController>();
    // Starts unlocked, so that the first LockDoor really changes the lock while the leaf is
    // closed.
    door.isLocked = false;
    rig.Frame();
    door.LockDoor(true);
    EXPECT_FALSE(rig.Logged("slamClip")) << "locked while closed it makes no sound";
    // Unlocked again, since the player could not open the door otherwise and the slam needs an
    // open leaf.
    door.LockDoor(false);
    rig.Press("e");
    ASSERT_FALSE(door.isClosed);
    door.LockDoor(true);
    EXPECT_TRUE(door.isClosed);
    EXPECT_TRUE(door.isLocked);
    // Of the two lockings, just the second met an open door, hence exactly one slam in the log.
    EXPECT_EQ(rig.LoggedCount("Door sound: Door slamClip"), 1u);
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_TRUE(door.isClosed) << "the player cannot open it again";
    EXPECT_FALSE(rig.Logged("Notice: ")) << "it only rattles";
}

// Something that walks into an automatic door and asks to be let through, counting the asks.
class Visitor : public Component, public game::IAutomaticDoorInteractable {
public:
    void InteractDoor(Ref<game::InteractDoorBase> door) override {
        ++asks;
        // The player reference is empty, so the door has to open for a visitor that is not the
        // player.
        if (game::InteractDoorBase* d = door.Get()) d->Interact(Ref<game::PlayerController>{});
    }
    int asks = 0;
};

TEST_F(Doors, AnEnemyInAnAutomaticDoorRestartsItsTimerWithoutOpeningIt) {
    auto& door = Door<game::InteractAutomaticDoorController>({0, 0, 10});
    // A timer of one second, against which the waits below are measured.
    door.automaticTimeChecker.duration = 1;
    // The enemy has a collider but no IAutomaticDoorInteractable, so the door has nothing to ask
    // and just restarts its timer.
    GameObject& enemy = engine.CreateGameObject("Enemy");
    auto& enemyBody = enemy.AddComponent<BoxCollider>();
    GameObject& walker = engine.CreateGameObject("Walker");
    auto& walkerBody = walker.AddComponent<BoxCollider>();
    auto& visitor = walker.AddComponent<Visitor>();
    rig.Frame();

    // The trigger calls are made directly with the collider as argument, so the objects need not
    // be moved into the doorway.
    door.OnTriggerEnter(enemyBody);
    EXPECT_TRUE(door.isClosed);
    rig.Wait(0.5);
    // 0.5 s after the enemy came in, the one-second timer is still running, so the walker is not
    // asked.
    door.OnTriggerStay(walkerBody);
    EXPECT_EQ(visitor.asks, 0) << "the enemy's visit restarted the timer";
    rig.Wait(0.6);
    // 0.5 + 0.6 = 1.1 s since the enemy came in. That this ask goes through also shows that the
    // walker's earlier stay did not restart the timer.
    door.OnTriggerStay(walkerBody);
    EXPECT_EQ(visitor.asks, 1);
    EXPECT_FALSE(door.isClosed);
    // Longer than the timer, so what holds the next ask back is the open leaf and not the time.
    rig.Wait(1.1);
    door.OnTriggerStay(walkerBody);
    EXPECT_EQ(visitor.asks, 1) << "an open door does not react";
}

TEST_F(Doors, TheRealPlayerIsLetThroughAnAutomaticDoor) {
    auto& door = Door<game::InteractAutomaticDoorController>({0, 0, 10});
    rig.Frame();
    // The player's own collider on entering: the door opens at once, with no stay call needed.
    door.OnTriggerEnter(*rig.character);
    EXPECT_FALSE(door.isClosed);
}

TEST_F(Doors, AnOpenOnceDoorNeverClosesCannotBeAimedAtAgainAndDropsItsHandles) {
    auto& door = Door<game::InteractOpenableOnlyEnableObjectController>();
    // The handle is a child of the door with a collider of its own, and it starts without a rigid
    // body.
    GameObject& handle = engine.CreateGameObject("Handle", &door.transform());
    handle.transform().SetLocalPosition({0.4f, 1, 0.1f});
    auto& handleBox = handle.AddComponent<BoxCollider>();
    handleBox.SetSize(Vector3(0.1f));
    door.handleColliders = {&handleBox};
    GameObject& revealed = engine.CreateGameObject("Revealed");
    door.gameObjects = {&revealed};
    rig.Frame();
    // The test created the object active, so it was the door's first frame that hid it.
    EXPECT_FALSE(revealed.activeSelf()) << "hidden until the door opens";

    rig.Press("e");
    EXPECT_FALSE(door.isClosed);
    EXPECT_TRUE(revealed.activeSelf());
    // With its trigger collider off, the aim no longer finds the door, which is why the key has no
    // effect on it later.
    EXPECT_FALSE(door.doorTriggerCollider->enabled());
    rig.Wait(0.6);
    // The test added no rigid body, so the one found here was put on by the opened door.
    ASSERT_NE(handle.GetComponent<Rigidbody>(), nullptr) << "the handle comes loose";
    EXPECT_FLOAT_EQ(handle.GetComponent<Rigidbody>()->mass(), 5);
    rig.Press("e");
    // The direct call bypasses the aim, so it checks that the door itself refuses to close, not
    // just that it cannot be reached.
    door.InteractDoor(0.5f);
    EXPECT_FALSE(door.isClosed) << "neither the player nor a call closes it";
    rig.Wait(2.1);
    // The object is destroyed by now, so the handle and handleBox references must not be used from
    // here on.
    EXPECT_EQ(engine.Find("Handle"), nullptr) << "the handle is gone two seconds after it fell";
}

TEST_F(Doors, ATeleportDoorCarriesThePlayerAcrossAndNeverSwings) {
    auto& door = Door<game::InteractLockableDoorUsingFlagTeleportController>();
    door.isLocked = false;
    door.teleportPosition = {5, 0, 7};
    rig.Frame();
    rig.Press("e");
    // Control is taken away as soon as the door is used and stays away while the transition runs.
    EXPECT_TRUE(rig.player->IsPlayerDisable());
    // Long enough for the transition to have moved the player and given control back.
    rig.Wait(3);
    EXPECT_NEAR(rig.player->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(rig.player->transform().position().z, 7, 1e-3f);
    EXPECT_FALSE(rig.player->IsPlayerDisable());
    // The leaf stays shut throughout; the use moves the player instead of opening the door.
    EXPECT_TRUE(door.isClosed);
}

TEST_F(Doors, WithoutATransitionManagerTheTeleportStillGivesControlBack) {
    auto& door = Door<game::InteractLockableDoorUsingFlagTeleportController>();
    door.isLocked = false;
    door.teleportPosition = {5, 0, 7};
    // Removed before the first frame, so the door has no transition to wait for. It must then move
    // the player and return control on its own, within the single frame after the press.
    Destroy(&rig.transition->gameObject());
    rig.Frame();
    rig.Press("e");
    rig.Frame();
    EXPECT_NEAR(rig.player->transform().position().x, 5, 1e-3f);
    EXPECT_FALSE(rig.player->IsPlayerDisable()) << "not left disabled for good";
}

TEST_F(Doors, ALockedTeleportDoorOnlyRattles) {
    auto& door = Door<game::InteractLockableDoorUsingFlagAndKeyTeleportController>();
    rig.Frame();
    // The test leaves isLocked alone, so the door is locked from the start. The use must end
    // before the player is disabled, or control would be lost with no teleport to return it.
    rig.Press("e");
    EXPECT_TRUE(door.isLocked);
    EXPECT_FALSE(rig.player->IsPlayerDisable());
    EXPECT_FALSE(rig.Logged("Notice: "));
}

TEST_F(Doors, TheVipDoorRaisesTheEnemyPressureEvenWhenItStaysLocked) {
    auto& door = Door<game::InteractTriggerExploreVIPRoomsFlagDoorController>();
    rig.Frame();
    ASSERT_TRUE(door.isLocked) << "its step was not reached";
    // Makes sure that the condition was not already set, so that the press is what raises it.
    ASSERT_FALSE(rig.data->IsConditionFlag(game::ConditionFlagType::LevelHighSpawner));
    rig.Press("e");
    EXPECT_TRUE(door.isLocked);
    EXPECT_TRUE(rig.data->IsConditionFlag(game::ConditionFlagType::LevelHighSpawner));
}

TEST_F(Doors, TheKeyCardDoorWantsTheFirstStepsItemsThenAKeyAndMovesTheStoryOnOnce) {
    StoryRecords(/*secondStepReached=*/false);
    // Created after the records are in place, because at its start the door compares its step with
    // them to decide whether it begins locked.
    auto& door = Door<game::InteractTriggerFindKeyCardFlagDoorController>();
    door.selectedMemoFlag = MemoFlag::CheckingTheElevator;
    rig.Frame();
    ASSERT_TRUE(door.isLocked);
    // The first step requires a flashlight and a common key. With the key alone the use is
    // refused, and the key must not be spent on it.
    GiveKeys(ItemType::CommonKey, 1);

    rig.Press("e");
    EXPECT_TRUE(door.isLocked) << "the flashlight is still missing";
    EXPECT_EQ(CommonKeys(), 1);
    EXPECT_TRUE(rig.Logged("Notice: ")) << "the notice lists what is missing";
    // The notice takes the place of the locked sound; the two do not come together.
    EXPECT_FALSE(rig.Logged("lockedClip"));

    rig.inventory->SetInventory(ItemType::Flashlight, ItemCategoryType::Important);
    // With both items held, this use unlocks the door and spends the key; opening takes the next
    // press, and that opening moves the story on.
    rig.Press("e");
    EXPECT_FALSE(door.isLocked);
    EXPECT_TRUE(door.isClosed);
    EXPECT_EQ(CommonKeys(), 0);
    rig.Press("e");
    EXPECT_FALSE(door.isClosed);
    EXPECT_EQ(rig.data->currentFlag()->memoFlag, MemoFlag::CheckingTheElevator);
    rig.Wait(0.6);
    // This press closes the door and the next one opens it again, so the event gets a second
    // chance to run and must not take it.
    rig.Press("e");
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_EQ(rig.LoggedCount("Story: SwitchFlag CheckingTheElevator"), 1u) << "the event runs once";
}

TEST_F(Doors, AnEventDoorWhoseStepWasReachedStartsOpenAndInert) {
    StoryRecords(/*secondStepReached=*/true);
    // The second record is already active, so the door finds its step reached when it starts.
    auto& door = Door<game::InteractTriggerFindKeyCardFlagDoorController>();
    door.selectedMemoFlag = MemoFlag::CheckingTheElevator;
    rig.Frame();
    EXPECT_FALSE(door.isLocked);
    EXPECT_FALSE(door.isClosed);
    EXPECT_TRUE(door.IsEventDisabled());
}

TEST_F(Doors, TheMortuaryKeyOpensTheDoorAndPlaysTheIntroductionOnce) {
    auto& door = Door<game::InteractTriggerKadaverIntroductionDoorController>();
    GameObject& cutscene = engine.CreateGameObject("Introduction");
    // Starts inactive, so that finding it active later shows that the door set it off.
    cutscene.SetActive(false);
    door.includePlayerPlayableDirectorController =
        &cutscene.AddComponent<game::IncludePlayerPlayableDirectorController>();
    engine.CreateGameObject("Blocker");
    door.destroyGameObjectOnInteract = engine.Find("Blocker");
    rig.Frame();

    rig.Press("e");
    EXPECT_TRUE(door.isClosed) << "without the key it only rattles";
    EXPECT_FALSE(cutscene.activeSelf());
    GiveKeys(ItemType::MortuaryKey, 1);
    // Unlike the common key door, this one unlocks and opens in the same use, and the event runs
    // with it.
    rig.Press("e");
    EXPECT_FALSE(door.isLocked);
    EXPECT_FALSE(door.isClosed) << "the unlocking use opens it";
    EXPECT_TRUE(cutscene.activeSelf());
    EXPECT_EQ(engine.Find("Blocker"), nullptr);
    EXPECT_TRUE(door.IsEventDisabled());
    // Lets the cooldown of the opening pass, so that the next use can close the door.
    rig.Wait(0.6);
    door.Interact(rig.player);
    EXPECT_TRUE(door.isClosed) << "afterwards it is a plain door";
}

TEST_F(Doors, ACutsceneDoorPlaysItsCutsceneOnItsFirstOpeningOnly) {
    auto& door = Door<game::InteractPlayableIncludePlayerDoorController>();
    // The template below captures this counter by reference, so one increment means one cutscene
    // made.
    int copies = 0;
    door.directorController = std::make_shared<FunctionTemplate>(
        "Cutscene", [&copies](Engine& e, Transform* parent) -> GameObject& {
            ++copies;
            GameObject& copy = e.CreateGameObject("Cutscene", parent);
            copy.AddComponent<game::IncludePlayerPlayableDirectorController>();
            return copy;
        });
    // Keeps the door usable once its cutscene has been started, which the two later presses depend
    // on.
    door.isDoorDisableInPlay = false;
    rig.Frame();
    EXPECT_FALSE(door.IsDoorOpenable()) << "enemies never open it";

    rig.Press("e");
    EXPECT_EQ(copies, 1);
    rig.Wait(0.6);
    // This press closes the door and the next one opens it a second time, with the count still at
    // one.
    rig.Press("e");
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_FALSE(door.isClosed);
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace nw::test
