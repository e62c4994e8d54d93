// The power puzzle and the exits, built from their templates in a headless story scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/menus/EndingPathController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/LanguageManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/world/flags/RepairGeneratorFlagObject.h"
#include "game/world/machines/ButtonLiftController.h"
#include "game/world/machines/InteractEletricalPanelController.h"
#include "game/world/machines/InteractGeneratorController.h"
#include "game/world/machines/InteractSwitchController.h"
#include "tests/scenario/StoryFixture.h"

namespace nw::game {
namespace {

// Uses the electrical panel, the power switch, the generator and the lift button as a player
// would, then reads back their state, the story step and the run's log. The machines are template
// copies placed in the main scene of a loaded story run, which the derived fixtures get from this
// base. A test sets the step, hands over items, calls Interact and lets frames pass. Timing is
// part of the behaviour: the panel and the switch ignore a use that follows too soon on their
// creation or on the last accepted use.
class MachinesTest : public ::testing::Test {
protected:
    MachinesTest() { run.Load(); }

    template <class T>
    T& Place(const char* templatePath) {
        // T has to be on the template's root object, because GetComponent does not search the
        // children; the lift fixture uses GetComponentInChildren instead.
        GameObject& object =
            Instantiate(*run.library->Template(templatePath), run.gameplay()->mainScene.Get());
        return *object.GetComponent<T>();
    }
    // Counts 60 frames to the second and rounds up, so 0.5 gives 30 frames and a fraction of a
    // frame still runs a whole one.
    void Wait(double seconds) { run.engine.RunFrames(static_cast<int>(std::ceil(seconds * 60))); }
    void Give(ItemType item) {
        run.player()->playerInventoryController->SetInventory(item, ItemCategoryType::None);
    }
    void StepTo(MemoFlag flag) { run.data()->SwitchFlag(flag, false); }
    MemoFlag Step() const { return run.data()->currentFlag()->memoFlag; }
    Ref<PlayerController> Player() const { return run.player(); }
    // The notice lines as the player reads them, in the run's language.
    int Notices(MessageStringId message) const {
        // at() throws if the language has no such message, so a missing text fails the test
        // instead of counting as zero notices.
        return run.Logged("Notice: " + LanguageManager::Instance()->languageMessageDictionary.at(message));
    }
    int NeedItemNotices(ItemType item) const {
        return run.Logged("Notice: " + LanguageManager::Instance()->GetTextNeedItemInMemoFlag(item));
    }

    // As a base member it is loaded before a derived fixture's initialisers call Place.
    test::StoryRun run;
};

// A panel wired to its switch at the elevator repair, with the creation gap already used up so
// that a test's first Interact is accepted.
class PanelTest : public MachinesTest {
protected:
    PanelTest()
        : power(Place<InteractSwitchController>("templates/world/machines/power-switch.json")),
          panel(Place<InteractEletricalPanelController>("templates/world/machines/electrical-panel.json")) {
        panel.interactSwitchController = &power;
        // Must come before the first frames run: a panel that starts at a later step, such as
        // RepairGenerator, goes straight to Done.
        StepTo(MemoFlag::RepairingTheElevator);
        Wait(1.1);  // the gap made at creation
    }
    // Reads the animator's parameter, not the pose of the door.
    bool DoorOpen() const { return panel.GetComponent<Animator>()->GetBool("IsOpen"); }

    InteractSwitchController& power;
    InteractEletricalPanelController& panel;
};

TEST_F(PanelTest, WithoutTheScrewdriverAsksForItAndStaysShut) {
    panel.Interact(Player());
    // A refused use leaves the state where it was, so the player can fetch the screwdriver and try
    // the same step again.
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Opened);
    EXPECT_FALSE(DoorOpen());
    EXPECT_EQ(NeedItemNotices(ItemType::Screwdriver), 1);
}

TEST_F(PanelTest, OpensThenWaitsTwoAndAHalfSecondsBeforePoweringThenCloses) {
    Give(ItemType::Screwdriver);
    panel.Interact(Player());
    // nextPanelState names what the next use will do, not what was just done: it reads Powered
    // here while the switch still has no power.
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Powered);
    EXPECT_TRUE(DoorOpen());

    Wait(2.0);  // past the ordinary 1 s gap, inside the opening's 2.5 s
    panel.Interact(Player());
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Powered);
    EXPECT_FALSE(power.isEletricalPanelPowered);

    // 2.0 + 0.6 = 2.6 seconds since the opening, just past 2.5. The use ignored at 2.0 must not
    // have started a new gap, or this one would be ignored as well.
    Wait(0.6);
    panel.Interact(Player());
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Closed);
    EXPECT_TRUE(power.isEletricalPanelPowered);

    Wait(0.5);  // back to the 1 s gap
    panel.Interact(Player());
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Closed);
    // 0.5 + 0.6 = 1.1 seconds since the powering, so this use is accepted where the one at 0.5 was
    // not.
    Wait(0.6);
    panel.Interact(Player());
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Done);
    Wait(0.5);
    EXPECT_FALSE(DoorOpen());
}

// A checkpoint reloaded past the repair of the elevator finds the panel done and the switch powered.
TEST_F(MachinesTest, PanelStartedPastTheElevatorRepairIsPoweredAndDone) {
    StepTo(MemoFlag::RepairGenerator);
    auto& power = Place<InteractSwitchController>("templates/world/machines/power-switch.json");
    auto& panel = Place<InteractEletricalPanelController>("templates/world/machines/electrical-panel.json");
    // The link has to be in place before frames run, because the panel powers the switch while
    // starting, without any Interact.
    panel.interactSwitchController = &power;
    Wait(0.1);
    EXPECT_EQ(panel.nextPanelState, EletricalPanelState::Done);
    EXPECT_TRUE(power.isEletricalPanelPowered);
}

// A switch with no panel attached; tests that need power call StartPower themselves.
class SwitchTest : public MachinesTest {
protected:
    SwitchTest() : power(Place<InteractSwitchController>("templates/world/machines/power-switch.json")) {
        Wait(1.1);
    }
    // The sound's log line stands for one played switch animation. It comes some time after the
    // use, so tests let half a second pass before counting.
    int Clunks() const { return run.Logged("SFX_InteractSwitch"); }

    InteractSwitchController& power;
};

TEST_F(SwitchTest, UnpoweredItAsksForThePanel) {
    StepTo(MemoFlag::RepairingTheElevator);
    power.Interact(Player());
    EXPECT_EQ(Notices(MessageStringId::Message_Notice_FixEletricalPanel), 1);
    EXPECT_EQ(Step(), MemoFlag::RepairingTheElevator);
}

TEST_F(SwitchTest, AtTheElevatorRepairItMovesTheStoryOnThenCutsThePowerAtMostOnceASecond) {
    power.StartPower();
    StepTo(MemoFlag::RepairingTheElevator);
    power.Interact(Player());
    EXPECT_EQ(Step(), MemoFlag::RepairGenerator);
    Wait(0.5);
    EXPECT_EQ(Clunks(), 0);  // no animation for the story's move

    Wait(0.6);
    power.Interact(Player());
    Wait(0.5);
    EXPECT_EQ(Clunks(), 1);
    power.Interact(Player());  // within the gap
    // The use at 0.5 seconds is ignored and the next, at 0.5 + 1.0 = 1.5, is accepted, so the
    // count ends at 2 and not 3.
    Wait(1.0);
    power.Interact(Player());
    Wait(0.5);
    EXPECT_EQ(Clunks(), 2);
    // Cutting the power leaves hasInteract false, which is why the switch can be used again and
    // again at this step.
    EXPECT_FALSE(power.hasInteract);
    EXPECT_EQ(Step(), MemoFlag::RepairGenerator);
}

TEST_F(SwitchTest, LaterOneUseRestoresThePowerForGood) {
    power.StartPower();
    StepTo(MemoFlag::GoingToFloor2);
    power.Interact(Player());
    Wait(0.5);
    EXPECT_TRUE(power.hasInteract);
    EXPECT_TRUE(power.GetComponent<Animator>()->IsInState("On"));
    EXPECT_EQ(Clunks(), 1);
    // 0.5 + 1.0 = 1.5 seconds is well past the gap, so it is hasInteract, not timing, that blocks
    // the second use.
    Wait(1.0);
    power.Interact(Player());
    Wait(1.5);
    EXPECT_EQ(Clunks(), 1);
}

TEST_F(SwitchTest, OutsideItsStepsItIgnoresTheUse) {
    // The switch has power here, so the story step is the only reason left for ignoring the use.
    power.StartPower();
    StepTo(MemoFlag::GotoElevator);
    power.Interact(Player());
    Wait(1.5);
    EXPECT_EQ(Clunks(), 0);
    EXPECT_FALSE(power.hasInteract);
    EXPECT_EQ(Step(), MemoFlag::GotoElevator);
}

// Builds the repair step by hand: one spawn point, three parts in fitting order, and an object
// that is switched on when the last part is in.
class GeneratorTest : public MachinesTest {
protected:
    GeneratorTest() {
        StepTo(MemoFlag::RepairGenerator);
        GameObject& holder = run.engine.CreateGameObject("RepairGenerator", run.gameplay()->mainScene.Get());
        repair = &holder.AddComponent<RepairGeneratorFlagObject>();
        repair->pointLocations = {{Vector3(3, 0, 3), Quaternion{1, 0, 0, 0}}};
        // Each part adds one entry to both lists. The same battery template serves for all three,
        // since the part asked for comes from itemType.
        for (ItemType part : {ItemType::BatteryGenerator, ItemType::Gas, ItemType::RadiatorWater}) {
            repair->dropableItemControllers.push_back(run.library->Template("templates/items/battery.json"));
            repair->procedureUsingItemAndPlayables.push_back({.itemType = part});
        }
        repair->generatorPoweredObject = &run.engine.CreateGameObject("Powered", &holder.transform());
        repair->generatorPoweredObject->SetActive(false);
        // No link to the repair object is set here; the tests rely on the generator reaching it by
        // itself.
        generator = &Place<InteractGeneratorController>("templates/world/machines/generator.json");
        repair->SpawnItem();  // the step's trigger volume places the first part
    }
    // The list belongs to the current story step, so StepTo has to come before SpawnItem. It grows
    // by one part per reveal and keeps the parts already fitted.
    const std::vector<ItemType>& Revealed() { return run.data()->currentFlag()->currentItemRequires; }

    RepairGeneratorFlagObject* repair = nullptr;
    InteractGeneratorController* generator = nullptr;
};

TEST_F(GeneratorTest, TheSamePartUsedTwiceFitsOnceThenAsksForTheNext) {
    EXPECT_EQ(Revealed(), std::vector<ItemType>{ItemType::BatteryGenerator});
    EXPECT_EQ(repair->transform().childCount(), 2);  // the powered object and the first part

    // No Wait separates the uses in this test: unlike the panel and the switch, the generator
    // takes them back to back.
    generator->Interact(Player());
    EXPECT_EQ(NeedItemNotices(ItemType::BatteryGenerator), 1);
    EXPECT_EQ(repair->currentIndexOfProcedure, 0);

    Give(ItemType::BatteryGenerator);
    generator->Interact(Player());
    EXPECT_EQ(repair->currentIndexOfProcedure, 1);
    EXPECT_EQ(Revealed(), (std::vector<ItemType>{ItemType::BatteryGenerator, ItemType::Gas}));

    generator->Interact(Player());
    EXPECT_EQ(repair->currentIndexOfProcedure, 1);
    EXPECT_EQ(NeedItemNotices(ItemType::Gas), 1);

    Give(ItemType::Gas);
    generator->Interact(Player());
    Give(ItemType::RadiatorWater);
    generator->Interact(Player());
    // Index 3 is one past the last of the three parts, which means the repair is complete.
    EXPECT_EQ(repair->currentIndexOfProcedure, 3);
    EXPECT_TRUE(repair->generatorPoweredObject->activeSelf());
    generator->Interact(Player());         // repaired: ignored
    EXPECT_EQ(run.Logged("Notice: "), 2);  // the battery's and the gas's
}

// Lift doors with an ending controller added to them. LiftUnlocked is left off, so each test that
// wants to leave must switch it on.
class LiftButtonTest : public MachinesTest {
protected:
    LiftButtonTest() {
        GameObject& exit = Instantiate(*run.library->Template("templates/world/machines/lift-doors.json"),
                                       run.gameplay()->mainScene.Get());
        button = exit.GetComponentInChildren<ButtonLiftController>();
        button->selectedGameplayScene = SceneManagerEnum::Basement;
        button->endingPathController = &exit.AddComponent<EndingPathController>();
        // Neither successful test expects this ending, so a changed value shows that the button
        // decided one.
        run.data()->endingPathType = EndingPathType::DeadEnding;
    }
    ButtonLiftController* button = nullptr;
};

TEST_F(LiftButtonTest, WithItsConditionOffItIgnoresTheUse) {
    button->Interact(Player());
    EXPECT_EQ(run.Logged("Transition: Black to Basement"), 0);
    EXPECT_EQ(run.data()->endingPathType, EndingPathType::DeadEnding);
}

TEST_F(LiftButtonTest, WithItsConditionOnItDecidesTheEndingAndLeaves) {
    run.data()->SetActiveConditionFlag(ConditionFlagType::LiftUnlocked);
    button->Interact(Player());
    EXPECT_EQ(run.Logged("Transition: Black to Basement"), 1);
    EXPECT_EQ(run.data()->endingPathType, EndingPathType::CrazyEnding);
}

TEST_F(LiftButtonTest, AllSevenFragmentsLeadToTheConsciousEnding) {
    // The fragments must be in the inventory before the use, because the ending is decided during
    // Interact; with none of them it is CrazyEnding.
    for (ItemType fragment :
         {ItemType::FragmentA, ItemType::FragmentB, ItemType::FragmentC, ItemType::FragmentD,
          ItemType::FragmentE, ItemType::FragmentF, ItemType::FragmentG})
        Give(fragment);
    run.data()->SetActiveConditionFlag(ConditionFlagType::LiftUnlocked);
    button->Interact(Player());
    EXPECT_EQ(run.data()->endingPathType, EndingPathType::ConsciousEnding);
}

}  // namespace
}  // namespace nw::game
