// The flags lab (content/scenes/world-lab-flags.json) played by input: a body bag carried from the
// west wall and put down on the delivery spot is judged by its mass. The bags are laid out afresh each
// run, so the runs pick the bag by its place and judge the outcome by the mass of the bag found there.
// The run that carries the middle bag is kept as a recording
// (tests/data/world-lab-flags/playthrough.input), which replays to the same end.
//
// To write the recording afresh after the lab changes, run the play-through with
// NIGHTWARD_FLAGS_PLAYTHROUGH_OUT=tests/data/world-lab-flags/playthrough.input set:
//   build/nightward-tests-scenario --gtest_filter='WorldLabFlags.Carries*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

const std::filesystem::path kRecording =
    std::filesystem::path(NIGHTWARD_TEST_DATA_DIR) / "world-lab-flags/playthrough.input";

// The middle of the three points the mortuary lays its bags at.
const Vector3 kMiddleBag{-3, 0, 4.5f};

PlayerLab::Options LabOptions() { return PlayerLab::Options::Scene("world-lab-flags"); }

game::InsideMortuaryRoomFlagObject* MortuaryOf(const PlayerLab& lab) {
    GameObject* object = lab.Find("Mortuary");
    return object ? object->GetComponent<game::InsideMortuaryRoomFlagObject>() : nullptr;
}

// The bag the mortuary laid at `at`, the child's or another.
game::InteractPickupBodyBagBase* BagAt(const game::InsideMortuaryRoomFlagObject& mortuary, Vector3 at) {
    for (int i = 0; i < mortuary.transform().childCount(); ++i) {
        GameObject& bag = mortuary.transform().GetChild(i)->gameObject();
        if (glm::length(bag.transform().position() - at) < 0.05f)
            return bag.GetComponent<game::InteractPickupBodyBagBase>();
    }
    return nullptr;
}

struct Delivery {
    Ref<GameObject> bag;
    bool isChild = false;
};

// The bag lying at the middle point, remembered before it is carried away.
Delivery MiddleBag(const PlayerLab& lab) {
    const game::InsideMortuaryRoomFlagObject* mortuary = MortuaryOf(lab);
    game::InteractPickupBodyBagBase* bag = mortuary ? BagAt(*mortuary, kMiddleBag) : nullptr;
    if (!bag) return {};
    return {&bag->gameObject(), bag->GetComponent<Rigidbody>()->mass() == mortuary->childrenBodyBagWeight};
}

void ExpectJudged(const PlayerLab& lab, const Delivery& delivered) {
    auto* player = lab.player->GetComponent<game::PlayerController>();
    EXPECT_FALSE(delivered.bag) << "the delivered bag is gone";
    EXPECT_EQ(lab.Find("KidOnTable"), nullptr);
    EXPECT_EQ(MortuaryOf(lab)->transform().childCount(), 2) << "the other two bags stay";
    EXPECT_EQ(player->currentState == player->deadState.get(), !delivered.isChild)
        << (delivered.isChild ? "the child's bag" : "a heavier bag");
}

TEST(WorldLabFlags, CarriesTheMiddleBagToTheDeliverySpot) {
    PlayerLab::Options options = LabOptions();
    if (const char* out = std::getenv("NIGHTWARD_FLAGS_PLAYTHROUGH_OUT")) options.recordTo = out;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    lab.Wait(0.5);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    ASSERT_NE(MortuaryOf(lab), nullptr);
    ASSERT_EQ(MortuaryOf(lab)->transform().childCount(), 3);
    const Delivery delivered = MiddleBag(lab);
    ASSERT_TRUE(delivered.bag);

    lab.WalkTo(kMiddleBag.x + 1.6f, kMiddleBag.z);
    lab.AimAt(kMiddleBag + Vector3(0, 0.15f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get()) << "the bag is carried";
    lab.WalkTo(1.6f, 3.5f);
    lab.AimAt({2.8f, 0.3f, 3.5f});
    lab.Press("e");
    lab.Wait(1.5);
    ExpectJudged(lab, delivered);
}

TEST(WorldLabFlags, TheKeptRecordingReplaysToTheSameEnd) {
    ASSERT_TRUE(std::filesystem::exists(kRecording)) << kRecording;
    PlayerLab::Options options = LabOptions();
    options.replayFrom = kRecording;
    PlayerLab lab(options);
    ASSERT_TRUE(lab.loaded);
    lab.engine.Step();
    const Delivery delivered = MiddleBag(lab);
    ASSERT_TRUE(delivered.bag);
    const InputScript recording = InputScript::Load(kRecording);
    for (int frame = 0; frame < static_cast<int>(recording.length()); ++frame) lab.engine.Step();
    ExpectJudged(lab, delivered);
}

}  // namespace
}  // namespace nw::test
