// The nurse's and the doctor's labs (content/scenes/enemies-lab-nurse.json, enemies-lab-doctor.json)
// played as a player would: caught by the nurse and breaking free with the struggle button, caught and
// not struggling, and watching the doctor force the doors around the player 30 s in.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/enemies/nurse/SusterSiskaController.h"
#include "game/player/PlayerController.h"
#include "game/world/InteractDoorBase.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

struct NurseLab {
    NurseLab() : lab(PlayerLab::Options::Scene("enemies-lab-nurse")) {
        player = lab.player ? lab.player->GetComponent<game::PlayerController>() : nullptr;
        GameObject* object = lab.engine.Find("Nurse");
        nurse = object ? object->GetComponent<game::SusterSiskaController>() : nullptr;
    }
    bool StruggleShown() const { return lab.Part("Interface/Main/Struggle")->activeSelf(); }
    // Runs until the struggle button shows (she has the player), at most `seconds`.
    bool WaitForTheCatch(double seconds) {
        for (int frame = 0; frame < seconds * 60 && !StruggleShown(); ++frame) lab.engine.Step();
        return StruggleShown();
    }

    PlayerLab lab;
    game::PlayerController* player = nullptr;
    game::SusterSiskaController* nurse = nullptr;
};

TEST(EnemiesLabNurse, SheScreamsComesAndTenPressesOfTheStruggleButtonBreakFree) {
    NurseLab n;
    ASSERT_TRUE(n.lab.loaded);
    ASSERT_NE(n.nurse, nullptr);
    n.lab.Wait(1);
    EXPECT_EQ(n.nurse->currentState(), &n.nurse->susterSiskaPrepareTargetLockedState) << "she screams first";
    ASSERT_TRUE(n.WaitForTheCatch(10));
    EXPECT_TRUE(n.player->IsPlayerDisable());

    for (int press = 1; press <= 9; ++press) n.lab.Press("space");
    EXPECT_TRUE(n.StruggleShown()) << "nine presses do not free the player";
    n.lab.Press("space");
    EXPECT_FALSE(n.StruggleShown());
    n.lab.Wait(3);
    EXPECT_EQ(n.player->currentState, n.player->controlState.get())
        << "back in control after the black cover";
    EXPECT_GT(n.player->health, 80);
    EXPECT_FALSE(n.player->IsDead());
}

TEST(EnemiesLabNurse, APlayerWhoDoesNotStruggleDiesInHerHands) {
    NurseLab n;
    ASSERT_TRUE(n.WaitForTheCatch(10));
    const double caught = Time::time();
    for (int frame = 0; frame < 30 * 60 && !n.player->IsDead(); ++frame) n.lab.engine.Step();
    ASSERT_TRUE(n.player->IsDead());
    // 18 ticks of 5 from 100 to the dying threshold, then the kill 1.11 s later.
    EXPECT_NEAR(Time::time() - caught, 19.11, 0.5);
    EXPECT_NE(n.player->cameraFall().Get(), nullptr) << "the view drops to the floor";
    n.lab.Wait(3.1);
    EXPECT_TRUE(n.lab.Logged("Transition: Black to Ending_Dead"));
}

TEST(EnemiesLabDoctor, ThirtySecondsInHeForcesTheDoorsAroundThePlayerWithACopyInEach) {
    PlayerLab lab(PlayerLab::Options::Scene("enemies-lab-doctor"));
    ASSERT_TRUE(lab.loaded);
    auto door = [&](const char* name) {
        return lab.engine.Find(name)->GetComponent<game::InteractDoorBase>();
    };
    auto copies = [&](const char* name) { return door(name)->GetOpenPoint()->children().size(); };
    const char* nearPlayer[] = {"WardDoor", "MortuaryDoor", "StoreroomDoor"};

    lab.Wait(29.5);
    for (const char* name : nearPlayer) EXPECT_TRUE(door(name)->isClosed) << name;
    lab.Wait(1);
    for (const char* name : nearPlayer) {
        EXPECT_FALSE(door(name)->isClosed) << name;
        EXPECT_EQ(copies(name), 1u) << name;
    }
    lab.Wait(1.5);
    for (const char* name : nearPlayer) EXPECT_EQ(copies(name), 0u) << name << ": gone after 1.7 s";
}

}  // namespace
}  // namespace nw::test
