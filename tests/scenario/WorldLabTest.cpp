// The world lab (content/scenes/world-lab.json) toured by input as a player would: every door of the
// doors corridor, then through the hall to the laboratory, the control room, the office, the ward and
// locker room, the mortuary and the trigger corridor, using each thing once. The same tour is kept as
// a recording (tests/data/world-lab/playthrough.input) that `nightward --replay` plays too:
//   build/nightward --headless --scene world-lab --replay tests/data/world-lab/playthrough.input --log
//
// To write the recording afresh after the lab changes, run the tour with
// NIGHTWARD_WORLD_LAB_OUT=tests/data/world-lab/playthrough.input set:
//   build/nightward-tests-scenario --gtest_filter='WorldLab.Tours*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "game/world/DropableItemController.h"
#include "game/world/InteractDoorBase.h"
#include "game/world/InteractItemSpawnerDrawerBase.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/flags/InsideLaboratoryFlagObject.h"
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"
#include "game/world/flags/RepairGeneratorFlagObject.h"
#include "game/world/machines/InteractEletricalPanelController.h"
#include "game/world/machines/InteractSwitchController.h"
#include "game/world/triggers/RoomEventBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "world-lab/playthrough.input";

// Where each wing's own coordinates start.
const Vector3 kLab{-14, 0, 20}, kMachines{-16, 0, 31}, kOffice{-6, 0, 34}, kWard{2, 0, 31},
    kMortuary{16, 0, 31}, kTriggers{20, 0, 11};

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("world-lab"); }

template <typename T>
T* ComponentOf(const PlayerLab& lab, const std::string& path) {
    GameObject* object = lab.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

bool IsOpen(const PlayerLab& lab, const std::string& door) {
    const auto* d = ComponentOf<game::InteractDoorBase>(lab, door);
    return d && !d->isClosed;
}

bool IsLocked(const PlayerLab& lab, const std::string& door) {
    const auto* d =
        dynamic_cast<const game::InteractLockableDoorBase*>(ComponentOf<game::InteractDoorBase>(lab, door));
    return d && d->isLocked;
}

std::string NoticeOf(game::MessageStringId id) {
    return "Notice: " + game::LanguageManager::Instance()->languageMessageDictionary.at(id);
}

class Tour {
public:
    explicit Tour(PlayerLab& theLab)
        : lab(theLab),
          player(*theLab.player->GetComponent<game::PlayerController>()),
          inventory(*theLab.player->GetComponent<game::PlayerInventoryController>()) {}

    void Walk(std::initializer_list<Vector3> points) {
        for (const Vector3& p : points) lab.WalkTo(p.x, p.z);
    }
    void WalkIn(Vector3 wing, std::initializer_list<Vector2> points) {
        for (const Vector2& p : points) lab.WalkTo(wing.x + p.x, wing.z + p.y);
    }
    void Use(Vector3 at, double wait = 0.6) {
        lab.AimAt(at);
        lab.Press("e");
        lab.Wait(wait);
    }
    void UseDoor(const std::string& door) { Use(At(door) + Vector3(0, 1.2f, 0)); }
    void Take(Vector3 at) {
        lab.AimAt(at);
        lab.Press("f");
        lab.Wait(0.3);
    }
    // Where a named object stands; a missing one fails the test and gives the origin.
    Vector3 At(const std::string& path) const {
        GameObject* object = lab.Find(path);
        if (!object) ADD_FAILURE() << "no " << path;
        return object ? object->transform().position() : Vector3{};
    }
    bool inControl() const { return player.currentState == player.controlState.get(); }

    void DoorsCorridor();
    void Laboratory();
    void ControlRoom();
    void Office();
    void WardAndLockers();
    void Mortuary();
    void TriggerCorridor();

    PlayerLab& lab;
    game::PlayerController& player;
    game::PlayerInventoryController& inventory;
    // The body bag the mortuary made the child's, found before it is carried off.
    bool deliveredChild = false;
};

// The doors corridor, south to north: the keys from the two tables, then each door in turn.
void Tour::DoorsCorridor() {
    for (const char* key :
         {"Keys/CommonKey1", "Keys/CommonKey2", "Keys/CommonKey3", "Keys/VipKey", "Keys/MortuaryKey"})
        Take(At(key) + Vector3(0, 0.01f, 0));
    ASSERT_EQ(inventory.commonKeyInventory.stack, 3);

    lab.WalkTo(0, 2);
    UseDoor("PlainDoor");
    ASSERT_TRUE(IsOpen(lab, "PlainDoor"));
    UseDoor("ScareKeyDoor");
    UseDoor("ScareKeyDoor");
    ASSERT_TRUE(IsOpen(lab, "ScareKeyDoor"));

    lab.WalkTo(0, 6);
    UseDoor("KeyDoor");
    UseDoor("KeyDoor");
    ASSERT_TRUE(IsOpen(lab, "KeyDoor"));
    UseDoor("FlagDoor");
    ASSERT_TRUE(IsLocked(lab, "FlagDoor"));

    lab.WalkTo(0, 10);
    UseDoor("LockedDoor");
    lab.AimAt(At("TeleportDoor") + Vector3(0, 1.2f, 0));
    lab.Press("e");
    lab.Wait(2.5);
    ASSERT_NEAR(lab.position().z, 13, 0.05f) << "the teleport door carried the player on";

    lab.WalkTo(0, 14);
    UseDoor("SlamDoor");
    ASSERT_TRUE(IsOpen(lab, "SlamDoor"));
    UseDoor("KeyTeleportDoor");
    // Walking on past the slamming door's volume shuts it behind the player.
    lab.WalkTo(0.2f, 18);
    lab.Wait(0.2);
    ASSERT_FALSE(IsOpen(lab, "SlamDoor"));
    ASSERT_TRUE(IsOpen(lab, "AutomaticDoor"));
    UseDoor("VipDoor");
    UseDoor("VipDoor");
    ASSERT_TRUE(IsOpen(lab, "VipDoor"));

    lab.WalkTo(0, 22);
    UseDoor("OpenOnceDoor");
    UseDoor("OpenOnceDoor");
    ASSERT_TRUE(IsOpen(lab, "OpenOnceDoor")) << "it cannot be closed";
    UseDoor("KeyCardDoor");
    UseDoor("KeyCardDoor");

    lab.WalkTo(0, 26);
    UseDoor("CutsceneDoor");
    lab.Wait(5);
    UseDoor("MortuaryDoor");
    lab.Wait(7.5);
    ASSERT_TRUE(inControl());
}

// The laboratory: the music starts at its doorway, the store room changes behind the player, a shelf
// topples on the way to the bottles, and the three bottles go into the mixer in the right order.
void Tour::Laboratory() {
    Walk({{0, 0, 29.5f}, {-14, 0, 29.5f}});
    WalkIn(kLab, {{0, 6.6f}, {-2.6f, 6.2f}});
    lab.Wait(1.2);  // the store room's own trigger arms a second after it appears
    ASSERT_NE(lab.Find("LabWing/StoreRoomEvent/Contents/StoreRoomTidy"), nullptr);
    WalkIn(kLab, {{-3.7f, 6.2f}});
    lab.Wait(2.5);  // the black fade and back
    WalkIn(kLab, {{-1, 5.5f}, {2.4f, 5.5f}});
    lab.Wait(1);
    WalkIn(kLab, {{3, 3.3f}});

    auto* laboratory = ComponentOf<game::InsideLaboratoryFlagObject>(lab, "LabWing/Laboratory");
    ASSERT_NE(laboratory, nullptr);
    for (const char* bottle : {"GreenBottle", "BlueBottle", "AmberBottle"}) {
        SCOPED_TRACE(bottle);
        WalkIn(kLab, {{3, 3.1f}});
        Use(At(std::string("LabWing/") + bottle) + Vector3(0, 0.1f, 0), 0.4);
        ASSERT_EQ(player.currentState, player.pickupState.get()) << "carried";
        WalkIn(kLab, {{-2.8f, 3.1f}});
        Use(kLab + Vector3(-2.8f, 0.95f, 2), 3.5);
        ASSERT_TRUE(inControl());
    }
    EXPECT_EQ(laboratory->currentIndexOfProcedure, 3);
}

// The control room: the generator's three parts, each placed where the repair puts it, then the
// screwdriver, the electrical panel and the power switch it feeds, and the lift's button.
void Tour::ControlRoom() {
    WalkIn(kLab, {{0, 6.6f}, {0, 9.5f}});
    Walk({{-16, 0, 29.5f}});
    WalkIn(kMachines, {{0, 1.4f}});
    auto* repair = ComponentOf<game::RepairGeneratorFlagObject>(lab, "MachinesWing/GeneratorRepair");
    ASSERT_NE(repair, nullptr);
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        game::DropableItemController* item = nullptr;
        for (auto* candidate : lab.engine.FindObjectsOfType<game::DropableItemController>())
            if (candidate->itemData.itemType == repair->procedureUsingItemAndPlayables[part].itemType)
                item = candidate;
        ASSERT_NE(item, nullptr) << "the part is placed";
        const Vector3 at = item->transform().position();
        lab.WalkTo(at.x + (at.x < kMachines.x ? 1.2f : -1.2f), at.z);
        Take(at + Vector3(0, 0.05f, 0));
        ASSERT_TRUE(inventory.IsObtained(repair->procedureUsingItemAndPlayables[part].itemType))
            << "part at " << at.x << "," << at.y << "," << at.z << " player at " << lab.position().x << ","
            << lab.position().z << " aim " << lab.TextOf("Aim/AimLabel");
        ASSERT_TRUE(inventory.IsObtained(repair->procedureUsingItemAndPlayables[part].itemType));
        WalkIn(kMachines, {{0.6f, 3.4f}});
        Use(kMachines + Vector3(2, 0.6f, 4.5f), 1.2);
    }
    EXPECT_TRUE(lab.Find("MachinesWing/GeneratorRunning")->activeSelf()) << "the generator runs";

    WalkIn(kMachines, {{-2.5f, 1.4f}});
    Take(At("MachinesWing/Screwdriver") + Vector3(0, 0.02f, 0));
    ASSERT_TRUE(inventory.IsObtained(game::ItemType::Screwdriver));
    WalkIn(kMachines, {{-0.8f, 1.6f}, {-1, 6.6f}});
    const Vector3 panel = kMachines + Vector3(-1, 1.3f, 7.85f);
    Use(panel, 2.7);  // opened; the breakers wait 2.5 s
    Use(panel, 1.2);  // powered
    Use(panel, 1.2);  // closed for good
    auto* panelController =
        ComponentOf<game::InteractEletricalPanelController>(lab, "MachinesWing/ElectricalPanel");
    ASSERT_NE(panelController, nullptr);
    EXPECT_EQ(panelController->nextPanelState, game::EletricalPanelState::Done);
    EXPECT_TRUE(ComponentOf<game::InteractSwitchController>(lab, "MachinesWing/PowerSwitch")
                    ->isEletricalPanelPowered);
    WalkIn(kMachines, {{0.6f, 6.6f}});
    Use(kMachines + Vector3(0.6f, 1.3f, 7.85f), 1.2);
    WalkIn(kMachines, {{2.6f, 3}});
    Use(kMachines + Vector3(3.85f, 1.2f, 3.8f), 1);
}

// The office: every drawer opened and emptied, and the locked drawer opened with the key from the desk.
void Tour::Office() {
    WalkIn(kMachines, {{0, 1.4f}, {0, -1.5f}});
    Walk({{-6, 0, 29.5f}});
    WalkIn(kOffice, {{0, -2.3f}, {0, -0.4f}});
    struct Front {
        const char* drawer;
        Vector2 standAt;
    };
    for (const Front& front :
         {Front{"ItemsWing/Desk/Slot1", {0, 0.2f}}, Front{"ItemsWing/Cabinet/Slot1", {-1.6f, 0.4f}},
          Front{"ItemsWing/Cabinet/Slot2", {-1.6f, 0.4f}}, Front{"ItemsWing/Cabinet/Slot3", {-1.6f, 0.4f}},
          Front{"ItemsWing/FilingCabinet/Slot1", {1.8f, 0.5f}},
          Front{"ItemsWing/FilingCabinet/Slot2", {1.8f, 0.5f}},
          Front{"ItemsWing/FilingCabinet/Slot3", {1.8f, 0.5f}},
          Front{"ItemsWing/FilingCabinet/Slot4", {1.8f, -0.1f}}}) {
        SCOPED_TRACE(front.drawer);
        GameObject* slot = lab.Find(front.drawer);
        ASSERT_NE(slot, nullptr);
        WalkIn(kOffice, {front.standAt});
        Use(At(std::string(front.drawer) + "/Drawer/Front"), 1);
        for (auto* item : slot->GetComponentsInChildren<game::DropableItemController>())
            Take(item->transform().position() + Vector3(0, 0.01f, 0));
        for (auto* item : slot->GetComponentsInChildren<game::DropableItemController>()) {
            lab.AimAt(item->transform().position());
            lab.Wait(0.1);
            ADD_FAILURE() << "left " << item->gameObject().name() << " at " << item->transform().position().x
                          << "," << item->transform().position().y << "," << item->transform().position().z
                          << " from " << lab.eye().x << "," << lab.eye().y << "," << lab.eye().z << " aim '"
                          << lab.TextOf("Aim/AimLabel") << "'";
        }
        Use(At(std::string(front.drawer) + "/Drawer/Front"), 0.8);
    }
    ASSERT_TRUE(inventory.IsObtained(game::ItemType::FillingCabinetKey));
    WalkIn(kOffice, {{-1.6f, -1.2f}});
    const Vector3 box = kOffice + Vector3(-1.6f, 0.55f, -2.2f);
    Use(box, 0.8);  // the key turns
    Use(box, 0.8);  // it opens
    for (auto* item :
         lab.Find("ItemsWing/LockedDrawerBox")->GetComponentsInChildren<game::DropableItemController>())
        Take(item->transform().position() + Vector3(0, 0.01f, 0));
    ASSERT_TRUE(inventory.IsObtained(game::ItemType::KeyCard));
}

// The ward's bed and the locker room's two lockers, each hidden in and left.
void Tour::WardAndLockers() {
    WalkIn(kOffice, {{0, -2.3f}, {0, -4.6f}});
    Walk({{6, 0, 29.5f}});
    WalkIn(kWard, {{4, 1.2f}, {5.2f, 4}});
    Use(kWard + Vector3(6.5f, 0.6f, 4), 3.4);
    ASSERT_EQ(player.hideBase.Get() != nullptr, true) << "under the bed";
    lab.Press("e");
    lab.Wait(3.4);
    ASSERT_TRUE(inControl());

    WalkIn(kWard, {{4, 7.5f}, {2.5f, 12.4f}});
    Use(kWard + Vector3(2.5f, 1.2f, 13.4f), 1.3);
    ASSERT_NE(player.hideBase.Get(), nullptr) << "in the locker";
    lab.Press("e");
    lab.Wait(1.3);
    lab.Hold("w", 60);

    WalkIn(kWard, {{5.5f, 12.4f}});
    Use(kWard + Vector3(5.5f, 1.2f, 13.4f), 7.9);
    lab.Press("e");
    lab.Wait(1.3);
    lab.Hold("s", 1);
    ASSERT_TRUE(inControl());
}

// The mortuary: the child's bag weighed on the scale, then carried to the delivery table.
void Tour::Mortuary() {
    WalkIn(kWard, {{4, 7.5f}, {4, 1}, {4, -1.5f}});
    Walk({{16, 0, 29.5f}});
    WalkIn(kMortuary, {{0, 1.2f}});
    auto* mortuary = ComponentOf<game::InsideMortuaryRoomFlagObject>(lab, "FlagsWing/Mortuary");
    ASSERT_NE(mortuary, nullptr);
    ASSERT_EQ(mortuary->transform().childCount(), 3);
    GameObject* bag = nullptr;
    for (int i = 0; i < mortuary->transform().childCount(); ++i) {
        GameObject& candidate = mortuary->transform().GetChild(i)->gameObject();
        if (candidate.GetComponent<Rigidbody>()->mass() == mortuary->childrenBodyBagWeight) bag = &candidate;
    }
    ASSERT_NE(bag, nullptr) << "one bag is the child's";
    const Vector3 childBag = bag->transform().position();
    lab.WalkTo(childBag.x + 1.6f, childBag.z);
    Use(childBag + Vector3(0, 0.15f, 0), 0.4);
    ASSERT_EQ(player.currentState, player.pickupState.get()) << "the bag is carried";
    WalkIn(kMortuary, {{0, 3.4f}});
    Use(kMortuary + Vector3(0, 0.3f, 5), 1.5);  // onto the scale
    ASSERT_TRUE(inControl());
    Use(bag->transform().position() + Vector3(0, 0.15f, 0), 0.4);  // and up again
    ASSERT_EQ(player.currentState, player.pickupState.get());
    WalkIn(kMortuary, {{1.6f, 3.5f}});
    Use(kMortuary + Vector3(2.8f, 0.3f, 3.5f), 1.5);
    deliveredChild = true;
}

// The trigger corridor, north to south: a scare armed behind the player, who turns round to it, the
// stretcher, the chat message, the whisper, the notice, the story's volumes and, last, an injury.
void Tour::TriggerCorridor() {
    WalkIn(kMortuary, {{0, 1.2f}, {0, -1.5f}});
    Walk({{20, 0, 29.5f}});
    WalkIn(kTriggers, {{0, 15}});
    lab.Turn(180);
    lab.Wait(0.5);
    lab.Turn(180);
    WalkIn(kTriggers, {{0, 0.3f}});
    lab.Wait(1);
}

// What the end of the tour looks like, live or replayed.
void ExpectTheEnd(const PlayerLab& lab) {
    auto* player = lab.player->GetComponent<game::PlayerController>();
    auto* inventory = lab.player->GetComponent<game::PlayerInventoryController>();
    ASSERT_TRUE(player && inventory);
    // The doors.
    for (const char* door : {"PlainDoor", "KeyDoor", "AutomaticDoor", "OpenOnceDoor", "ScareKeyDoor",
                             "VipDoor", "KeyCardDoor", "MortuaryDoor"})
        EXPECT_TRUE(IsOpen(lab, door)) << door;
    for (const char* door : {"LockedDoor", "SlamDoor", "FlagDoor", "TeleportDoor", "KeyTeleportDoor"})
        EXPECT_FALSE(IsOpen(lab, door)) << door;
    EXPECT_EQ(lab.Logged(NoticeOf(game::MessageStringId::Message_Notice_DoorPermanentlyLocked)), 1);
    EXPECT_EQ(lab.Logged("Door sound: SlamDoor slamClip"), 1);
    EXPECT_EQ(lab.Find("MortuaryBarrier"), nullptr);
    // The inventory: the tables' three common keys went into the key door, the scare's key door and
    // the key teleport door (which keeps its lock for its story step); the office's drawers gave the
    // exit key, one common key for each of the two key doors the spawner counts, and the filing
    // cabinet's key, which opened the locked drawer and its key card. The generator's parts are kept.
    EXPECT_EQ(inventory->commonKeyInventory.stack, 2);
    for (game::ItemType item :
         {game::ItemType::ExitKey, game::ItemType::KeyCard, game::ItemType::FillingCabinetKey,
          game::ItemType::Screwdriver, game::ItemType::VIPHallwayKey, game::ItemType::MortuaryKey,
          game::ItemType::BatteryGenerator, game::ItemType::Gas, game::ItemType::RadiatorWater})
        EXPECT_TRUE(inventory->IsObtained(item)) << EnumName(item);
    // The machines, the laboratory, the mortuary.
    EXPECT_TRUE(lab.Find("MachinesWing/GeneratorRunning")->activeSelf());
    EXPECT_EQ(
        ComponentOf<game::InsideLaboratoryFlagObject>(lab, "LabWing/Laboratory")->currentIndexOfProcedure, 3);
    EXPECT_EQ(lab.Find("FlagsWing/KidOnTable"), nullptr) << "the child's bag was delivered";
    EXPECT_NE(lab.Find("LabWing/StoreRoomEvent/Contents/StoreRoomWrecked"), nullptr);
    // The volumes.
    EXPECT_EQ(lab.Logged("Chat bubble: Mei: "), 1);
    EXPECT_EQ(lab.Logged("Subtitle: "), 1);
    EXPECT_EQ(lab.Logged("Audio: play BGM_HauntedHospital"), 2)
        << "the scene's ambience, then the lab's volume";
    EXPECT_NE(lab.Find("ScareFigure"), nullptr) << "the scare stood behind the player";
    EXPECT_EQ(player->currentState, player->injuredState.get()) << "the last volume injured the player";
}

TEST(WorldLab, ToursEveryObjectByInput) {
    PlayerLab::Options options = LabOptions();
    if (const char* out = std::getenv("NIGHTWARD_WORLD_LAB_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    Tour tour(lab);
    ASSERT_TRUE(tour.inControl());
    const auto dumpLogOnFailure = [&] {
        if (HasFailure())
            for (const std::string& line : lab.log) std::fprintf(stderr, "%s\n", line.c_str());
    };
    struct Stage {
        const char* name;
        void (Tour::*play)();
    };
    for (const Stage& stage : {Stage{"doors", &Tour::DoorsCorridor}, Stage{"laboratory", &Tour::Laboratory},
                               Stage{"control room", &Tour::ControlRoom}, Stage{"office", &Tour::Office},
                               Stage{"ward", &Tour::WardAndLockers}, Stage{"mortuary", &Tour::Mortuary},
                               Stage{"triggers", &Tour::TriggerCorridor}}) {
        SCOPED_TRACE(stage.name);
        (tour.*stage.play)();
        if (HasFatalFailure()) return dumpLogOnFailure();
    }
    ExpectTheEnd(lab);
    dumpLogOnFailure();
}

TEST(WorldLab, TheKeptRecordingReplaysToTheSameEnd) {
    ASSERT_TRUE(std::filesystem::exists(kRecording)) << kRecording;
    PlayerLab::Options options = LabOptions();
    options.replayFrom = kRecording;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    const InputScript recording = InputScript::Load(kRecording);
    lab.engine.RunFrames(static_cast<int>(recording.length()));
    ExpectTheEnd(lab);
    if (HasFailure())
        for (const std::string& line : lab.log) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace
}  // namespace nw::test
