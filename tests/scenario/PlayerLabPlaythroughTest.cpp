// The whole player lab in one run, played by input as a player would: the flashlight and a drink
// from the ward's table, the child's note read, the floor-plan board carried into a wall, the medkits
// from the store room's shelf until the stack is full, the page that arms a scare behind the player,
// a run down the corridor until out of breath, then the tester's key until death. The same run is kept as a
// recording (tests/data/player-lab/playthrough.input), which replays to the same end.
//
// To write the recording afresh after the lab changes, run the play-through with
// NIGHTWARD_PLAYTHROUGH_OUT=tests/data/player-lab/playthrough.input set:
//   build/nightward-tests-scenario --gtest_filter='PlayerLabPlaythrough.Plays*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/player/FlashlightController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "player-lab/playthrough.input";

// What the end of the play-through looks like to the player.
void ExpectTheEnd(const PlayerLab& lab) {
    auto* player = lab.player->GetComponent<game::PlayerController>();
    auto* inventory = lab.player->GetComponent<game::PlayerInventoryController>();
    ASSERT_TRUE(player && inventory);
    EXPECT_EQ(player->currentState, player->deadState.get()) << "dead";
    EXPECT_TRUE(inventory->FindInventoryData(game::ItemType::Flashlight)->IsItemObtained());
    EXPECT_EQ(inventory->medkitInventory.stack, 5);
    EXPECT_EQ(lab.TextOf("Actions/Medkit/Count"), "5");
    EXPECT_EQ(inventory->energyDrinkInventory.stack, 1);
    EXPECT_NE(lab.Find("SupplyShelfItems/Medkit6"), nullptr) << "the sixth medkit is still on the shelf";
    const GameObject* fall = player->cameraFall().Get();
    ASSERT_NE(fall, nullptr);
    EXPECT_LT(fall->transform().position().y, 0.5f) << "the view lies on the floor";
    EXPECT_GT(lab.position().z, 25) << "far down the corridor";
    EXPECT_LT(lab.Find("WardTableItems/MapBoard")->transform().position().x, 2)
        << "the board by the ward's west wall";
    EXPECT_NE(lab.Find("mainScene/ScareFigure"), nullptr) << "what stood behind the player";
    EXPECT_EQ(lab.Logged("Ending_Dead"), 1);
}

TEST(PlayerLabPlaythrough, PlaysTheLabFromTheWardToDeath) {
    PlayerLab::Options options;
    if (const char* out = std::getenv("NIGHTWARD_PLAYTHROUGH_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    auto* flashlight = lab.player->GetComponent<game::FlashlightController>();

    // The ward's table: the flashlight, switched on at once, and a drink.
    lab.AimAt(lab.Find("WardTableItems/Flashlight")->transform().position() + Vector3(0, 0.03f, 0));
    lab.Press("f");
    lab.Press("q");
    ASSERT_TRUE(flashlight->isFlashlightOn);
    lab.AimAt(lab.Find("WardTableItems/TableDrink")->transform().position() + Vector3(0, 0.08f, 0));
    lab.Press("f");
    ASSERT_EQ(lab.TextOf("Actions/EnergyDrink/Count"), "1");

    // The child's note, held up, turned and put back.
    lab.AimAt(lab.Find("WardTableItems/ChildNote")->transform().position() + Vector3(0, 0.003f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->inspectState.get());
    lab.Wait(0.6);
    InputScript turn;
    turn.Drag(0, 3, {700, 420}, {900, 420}, 10);
    lab.Play(std::move(turn));
    lab.Press("escape");
    ASSERT_EQ(player->currentState, player->controlState.get());

    // The floor-plan board, carried into the ward's west wall and put down there.
    lab.AimAt(lab.Find("WardTableItems/MapBoard")->transform().position() + Vector3(0, 0.02f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get());
    lab.Turn(90, -lab.movement->verticalAxis);
    lab.Hold("w", 60);
    ASSERT_NEAR(lab.Find("WardTableItems/MapBoard")->transform().position().x, 1.57f, 0.02f);
    lab.Press("e");

    // Across the corridor to the store room's supply shelf: five medkits, and the sixth refused.
    lab.WalkTo(2.3f, 5);
    lab.WalkTo(-6.3f, 5);
    for (const char* medkit : {"Medkit1", "Medkit2", "Medkit3", "Medkit4", "Medkit5", "Medkit6"}) {
        lab.AimAt(lab.Find(std::string("SupplyShelfItems/") + medkit)->transform().position() +
                  Vector3(0, 0.09f, 0));
        lab.Press("f");
    }
    ASSERT_EQ(lab.TextOf("Actions/Medkit/Count"), "5");

    // Up the corridor to the stretcher: the page read and put down, and what stands behind.
    lab.WalkTo(0, 5);
    lab.WalkTo(0, 10.8f);
    lab.AimAt(lab.Find("DontLookBack")->transform().position());
    lab.Press("e");
    lab.Press("e");
    lab.Turn(180);
    lab.Turn(180);

    // Down the corridor at a run until out of breath.
    lab.AimAt({0, 1.62f, 30});
    lab.Hold("shift", 330);
    ASSERT_EQ(lab.movement->stamina, 0) << "out of breath";

    // The tester's key until death, and the dead ending asked for.
    for (int blow = 0; blow < 5; ++blow) lab.Press("f7");
    lab.Wait(3.5);
    ExpectTheEnd(lab);
}

TEST(PlayerLabPlaythrough, TheKeptRecordingReplaysToTheSameEnd) {
    ASSERT_TRUE(std::filesystem::exists(kRecording)) << kRecording;
    PlayerLab::Options options;
    options.replayFrom = kRecording;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    InputScript recording = InputScript::Load(kRecording);
    lab.engine.RunFrames(static_cast<int>(recording.length()));
    ExpectTheEnd(lab);
}

}  // namespace
}  // namespace nw::test
