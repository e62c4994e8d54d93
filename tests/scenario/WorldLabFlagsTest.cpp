// The flags lab (content/scenes/world-lab-flags.json) played by input: a body bag carried from the
// west wall and put down on the delivery spot is judged by its mass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

PlayerLab::Options LabOptions() {
    PlayerLab::Options options;
    options.scene = "world-lab-flags";
    return options;
}

// A bag the mortuary laid out, the child's or another.
game::InteractPickupBodyBagBase* BagOf(const game::InsideMortuaryRoomFlagObject& mortuary, bool child) {
    for (int i = 0; i < mortuary.transform().childCount(); ++i) {
        GameObject& bag = mortuary.transform().GetChild(i)->gameObject();
        const Rigidbody* body = bag.GetComponent<Rigidbody>();
        if (body && (body->mass() == mortuary.childrenBodyBagWeight) == child)
            return bag.GetComponent<game::InteractPickupBodyBagBase>();
    }
    return nullptr;
}

TEST(WorldLabFlags, AHeavierBagCarriedToTheDeliverySpotKillsThePlayer) {
    PlayerLab lab(LabOptions());
    ASSERT_TRUE(lab.loaded);
    lab.Wait(0.5);
    auto* player = lab.player->GetComponent<game::PlayerController>();
    auto* mortuary = lab.Find("Mortuary")->GetComponent<game::InsideMortuaryRoomFlagObject>();
    ASSERT_TRUE(player && mortuary);
    ASSERT_EQ(mortuary->transform().childCount(), 3);
    game::InteractPickupBodyBagBase* bag = BagOf(*mortuary, false);
    ASSERT_NE(bag, nullptr);
    const Vector3 at = bag->transform().position();
    const Ref<GameObject> carried = &bag->gameObject();

    lab.WalkTo(at.x + 1.6f, at.z);
    lab.AimAt(at + Vector3(0, 0.15f, 0));
    lab.Press("e");
    ASSERT_EQ(player->currentState, player->pickupState.get()) << "the bag is carried";
    lab.WalkTo(1.6f, 3.5f);
    lab.AimAt({2.8f, 0.3f, 3.5f});
    lab.Press("e");
    lab.Wait(1.5);
    EXPECT_FALSE(carried) << "the delivered bag is gone";

    EXPECT_EQ(player->currentState, player->deadState.get());
    EXPECT_EQ(lab.Find("KidOnTable"), nullptr);
    EXPECT_EQ(mortuary->transform().childCount(), 2);
}

}  // namespace
}  // namespace nw::test
