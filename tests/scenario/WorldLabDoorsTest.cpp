// The doors lab (content/scenes/world-lab-doors.json) played by input as a player would: the keys from
// the two tables by the start, then every door down the corridor, east and west. The same run is kept
// as a recording (tests/data/world-lab-doors/playthrough.input), which replays to the same end.
//
// To write the recording afresh after the lab changes, run the play-through with
// NIGHTWARD_DOORS_PLAYTHROUGH_OUT=tests/data/world-lab-doors/playthrough.input set:
//   build/nightward-tests-scenario --gtest_filter='WorldLabDoors.Plays*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "game/world/InteractDoorBase.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/InteractOpenableOnlyDoorBase.h"
#include "game/world/InteractTriggerEventLockableDoorBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "world-lab-doors/playthrough.input";

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("world-lab-doors"); }

game::InteractDoorBase* DoorOf(const PlayerLab& lab, const std::string& name) {
    GameObject* object = lab.Find(name);
    return object ? object->GetComponent<game::InteractDoorBase>() : nullptr;
}

bool IsOpen(const PlayerLab& lab, const std::string& name) {
    const game::InteractDoorBase* door = DoorOf(lab, name);
    return door && !door->isClosed;
}

bool IsLocked(const PlayerLab& lab, const std::string& name) {
    const auto* door = dynamic_cast<const game::InteractLockableDoorBase*>(DoorOf(lab, name));
    return door && door->isLocked;
}

// The middle of a door's leaf, where the player aims to use it.
Vector3 Leaf(const PlayerLab& lab, const std::string& name) {
    return lab.Find(name)->transform().position() + Vector3(0, 1.2f, 0);
}

void Use(PlayerLab& lab, const std::string& door) {
    lab.AimAt(Leaf(lab, door));
    lab.Press("e");
    lab.Wait(0.6);
}

void Take(PlayerLab& lab, const std::string& item) {
    lab.AimAt(lab.Find(item)->transform().position() + Vector3(0, 0.01f, 0));
    lab.Press("f");
}

// The notice line the permanently locked door shows, in the lab's language.
std::string LockedNotice() {
    const auto& texts = game::LanguageManager::Instance()->languageMessageDictionary;
    return "Notice: " + texts.at(game::MessageStringId::Message_Notice_DoorPermanentlyLocked);
}

// What the end of the play-through looks like.
void ExpectTheEnd(const PlayerLab& lab) {
    auto* inventory = lab.player->GetComponent<game::PlayerInventoryController>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->commonKeyInventory.stack, 0) << "three common-key doors took three keys";
    for (const char* door : {"PlainDoor", "KeyDoor", "AutomaticDoor", "OpenOnceDoor", "CutsceneDoor",
                             "ScareKeyDoor", "VipDoor", "KeyCardDoor", "MortuaryDoor"})
        EXPECT_TRUE(IsOpen(lab, door)) << door;
    for (const char* door : {"LockedDoor", "SlamDoor", "FlagDoor", "TeleportDoor", "KeyTeleportDoor"})
        EXPECT_FALSE(IsOpen(lab, door)) << door;
    EXPECT_TRUE(IsLocked(lab, "LockedDoor"));
    EXPECT_TRUE(IsLocked(lab, "FlagDoor")) << "no story step unlocks it here";
    EXPECT_TRUE(IsLocked(lab, "SlamDoor"));
    EXPECT_EQ(lab.Logged(LockedNotice()), 1);
    EXPECT_EQ(lab.Logged("Door sound: SlamDoor slamClip"), 1);
    EXPECT_EQ(lab.Logged("Door sound: KeyDoor openedLockClip"), 1);
    EXPECT_TRUE(lab.Find("ScareBox")->activeSelf()) << "the key woke the scare";
    EXPECT_TRUE(lab.Find("OpenOnceReveal")->activeSelf());
    EXPECT_EQ(lab.Find("OpenOnceDoor/Leaf/Handles/LeverFront"), nullptr) << "its handles fell off";
    EXPECT_EQ(lab.Find("MortuaryBarrier"), nullptr);
    EXPECT_TRUE(game::DataManager::Instance()->IsConditionFlag(game::ConditionFlagType::LevelHighSpawner));
    auto* player = lab.player->GetComponent<game::PlayerController>();
    EXPECT_EQ(player->currentState, player->controlState.get()) << "every cutscene gave control back";
    EXPECT_GT(lab.position().z, 23) << "at the corridor's north end";
}

TEST(WorldLabDoors, PlaysEveryDoorOfTheLab) {
    PlayerLab::Options options = LabOptions();
    if (const char* out = std::getenv("NIGHTWARD_DOORS_PLAYTHROUGH_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    auto* inventory = lab.player->GetComponent<game::PlayerInventoryController>();

    for (const char* key :
         {"Keys/CommonKey1", "Keys/CommonKey2", "Keys/CommonKey3", "Keys/VipKey", "Keys/MortuaryKey"})
        Take(lab, key);
    ASSERT_EQ(inventory->commonKeyInventory.stack, 3);

    // The plain door opens and closes; a second use within the cooldown is lost.
    lab.WalkTo(0, 2);
    lab.AimAt(Leaf(lab, "PlainDoor"));
    lab.Press("e");
    lab.Press("e");
    ASSERT_TRUE(IsOpen(lab, "PlainDoor")) << "the second use came too soon";
    lab.Wait(0.6);
    lab.Press("e");
    ASSERT_FALSE(IsOpen(lab, "PlainDoor"));
    lab.Wait(0.6);
    lab.Press("e");
    ASSERT_TRUE(IsOpen(lab, "PlainDoor"));

    // The scare's key door: a key unlocks it and wakes the scare, the next use opens it.
    Use(lab, "ScareKeyDoor");
    ASSERT_FALSE(IsOpen(lab, "ScareKeyDoor"));
    ASSERT_TRUE(lab.Find("ScareBox")->activeSelf());
    Use(lab, "ScareKeyDoor");
    ASSERT_TRUE(IsOpen(lab, "ScareKeyDoor"));

    lab.WalkTo(0, 6);
    Use(lab, "KeyDoor");
    Use(lab, "KeyDoor");
    ASSERT_TRUE(IsOpen(lab, "KeyDoor"));
    Use(lab, "FlagDoor");
    ASSERT_TRUE(IsLocked(lab, "FlagDoor"));

    lab.WalkTo(0, 10);
    Use(lab, "LockedDoor");
    ASSERT_EQ(lab.Logged(LockedNotice()), 1);
    // The teleport door carries the player through a black cover to the corridor beyond.
    lab.AimAt(Leaf(lab, "TeleportDoor"));
    lab.Press("e");
    ASSERT_TRUE(player->IsPlayerDisable());
    lab.Wait(2.5);
    ASSERT_FALSE(player->IsPlayerDisable());
    ASSERT_NEAR(lab.position().z, 13, 0.05f);

    lab.WalkTo(0, 14);
    Use(lab, "SlamDoor");
    ASSERT_TRUE(IsOpen(lab, "SlamDoor"));
    // The slamming door's volume, as a trigger box calls it.
    auto* slam = dynamic_cast<game::InteractLockableDoorUsingTriggerBoxController*>(DoorOf(lab, "SlamDoor"));
    ASSERT_NE(slam, nullptr);
    slam->LockDoor(true);
    ASSERT_FALSE(IsOpen(lab, "SlamDoor"));
    const AudioSource* slamSource = slam->doorAudioSource.Get();
    ASSERT_NE(slamSource, nullptr);
    EXPECT_TRUE(slamSource->isPlaying());
    EXPECT_NE(slamSource->clipPath().find("door_slam"), std::string::npos) << slamSource->clipPath();
    Use(lab, "KeyTeleportDoor");
    ASSERT_TRUE(IsLocked(lab, "KeyTeleportDoor"));

    // Walking past the automatic door opens it.
    lab.WalkTo(0.2f, 18);
    lab.Wait(0.2);
    ASSERT_TRUE(IsOpen(lab, "AutomaticDoor"));
    Use(lab, "VipDoor");
    ASSERT_TRUE(game::DataManager::Instance()->IsConditionFlag(game::ConditionFlagType::LevelHighSpawner));
    Use(lab, "VipDoor");
    ASSERT_TRUE(IsOpen(lab, "VipDoor"));

    lab.WalkTo(0, 22);
    Use(lab, "OpenOnceDoor");
    ASSERT_TRUE(IsOpen(lab, "OpenOnceDoor"));
    Use(lab, "OpenOnceDoor");
    ASSERT_TRUE(IsOpen(lab, "OpenOnceDoor")) << "it cannot be closed";
    Use(lab, "KeyCardDoor");
    Use(lab, "KeyCardDoor");
    ASSERT_TRUE(IsOpen(lab, "KeyCardDoor"));

    lab.WalkTo(0, 26);
    Use(lab, "CutsceneDoor");
    ASSERT_TRUE(player->IsPlayerDisable()) << "the cutscene holds the player";
    lab.Wait(5);
    Use(lab, "MortuaryDoor");
    ASSERT_TRUE(IsOpen(lab, "MortuaryDoor")) << "the unlocking use opens it";
    lab.Wait(5);
    lab.Wait(2.5);
    ExpectTheEnd(lab);
}

TEST(WorldLabDoors, TheKeptRecordingReplaysToTheSameEnd) {
    ASSERT_TRUE(std::filesystem::exists(kRecording)) << kRecording;
    PlayerLab::Options options = LabOptions();
    options.replayFrom = kRecording;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    InputScript recording = InputScript::Load(kRecording);
    // The slamming door's volume belongs to the trigger boxes: the replay plays its part as the live
    // run does, locking the door once the player has opened it.
    bool slammed = false;
    for (int frame = 0; frame < static_cast<int>(recording.length()); ++frame) {
        lab.engine.Step();
        if (!slammed && IsOpen(lab, "SlamDoor")) {
            dynamic_cast<game::InteractLockableDoorUsingTriggerBoxController*>(DoorOf(lab, "SlamDoor"))
                ->LockDoor(true);
            slammed = true;
        }
    }
    ExpectTheEnd(lab);
}

// Agents in the lab: a closed door is a wall to them, an open one a way through; the bed is in the way.
TEST(WorldLabDoors, AgentsPathThroughDoorsOnlyWhileTheyStandOpenAndRoundTheBed) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    NavigationService& nav = NavigationService::Of(lab.engine);
    const Vector3 corridor{0, 0, 2}, plainRoom{3.5f, 0, 3.2f};
    EXPECT_EQ(nav.CalculatePath(corridor, plainRoom).status, NavMeshPathStatus::Partial);
    EXPECT_EQ(nav.CalculatePath({0, 0, 10}, {4, 0, 10}).status, NavMeshPathStatus::Partial)
        << "a locked door stays closed to agents";

    GameObject& walker = lab.engine.CreateGameObject("Walker");
    walker.transform().SetPosition(corridor);
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.3f);
    ASSERT_TRUE(agent.SetDestination(plainRoom));
    lab.Wait(3);
    EXPECT_LT(agent.transform().position().x, 1.5f) << "it waits at the closed door";

    DoorOf(lab, "PlainDoor")->InteractDoor(0.5f);
    lab.engine.Step();
    lab.Wait(4);
    EXPECT_LT(glm::distance(agent.transform().position(), plainRoom), 0.3f)
        << "and goes through once it opens";
    EXPECT_EQ(nav.CalculatePath(corridor, plainRoom).status, NavMeshPathStatus::Complete);
    EXPECT_FALSE(nav.SamplePosition({5.4f, 0, 2}, 0.2f).has_value()) << "the bed stands on no mesh";
}

}  // namespace
}  // namespace nw::test
