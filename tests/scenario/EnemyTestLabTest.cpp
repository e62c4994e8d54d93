// The test enemy's lab (content/scenes/enemy-test-lab.json) played headless: the test enemy comes up the hall
// to the player standing at its west end and strikes; the player who walks into the ward's far corner is
// followed; once the level mode rises a wave brings one more enemy to the hall's east end.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/enemies/base/EnemyStateMachine.h"
#include "game/player/PlayerController.h"
#include "game/story/DataManager.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

class EnemyTestLab : public ::testing::Test {
protected:
    EnemyTestLab()
        : lab(PlayerLab::Options::Scene("enemy-test-lab")),
          player(*lab.player->GetComponent<game::PlayerController>()),
          enemy(*lab.Find("Enemy")->GetComponent<game::EnemyStateMachine>()) {}

    // Seconds until the player's health first drops; -1 if it does not within `limit`.
    double SecondsUntilHurt(double limit) {
        const float before = player.health;
        for (int frame = 0; frame < limit * 60; ++frame) {
            if (player.health < before) return frame / 60.0;
            lab.engine.RunFrames(1);
        }
        return -1;
    }

    PlayerLab lab;
    game::PlayerController& player;
    game::EnemyStateMachine& enemy;
};

TEST_F(EnemyTestLab, TheEnemyComesUpTheHallAndStrikesOncePerAttack) {
    ASSERT_TRUE(lab.loaded);
    // It appears at the spawn point nearest the player, the hall's east end.
    lab.engine.RunFrames(1);
    EXPECT_NEAR(enemy.transform().position().x, 16.5f, 0.5f);

    const double hurt = SecondsUntilHurt(20);
    ASSERT_GT(hurt, 0) << "never struck";
    EXPECT_FLOAT_EQ(player.health, 95);
    EXPECT_LT(player.healthStatusImage->fillAmount, 1.0f);  // the bar the player sees
    // The blow lands once in its attack, however long the player stands there.
    lab.Wait(0.6);
    EXPECT_FLOAT_EQ(player.health, 95);
}

TEST_F(EnemyTestLab, APlayerWhoWalksAwayIsFollowed) {
    ASSERT_TRUE(lab.loaded);
    // It sees the player on its way up the hall.
    for (int frame = 0; frame < 600 && enemy.currentState() != &enemy.targetDetectedState; ++frame)
        lab.engine.RunFrames(1);
    ASSERT_EQ(enemy.currentState(), &enemy.targetDetectedState);
    EXPECT_GT(glm::distance(enemy.transform().position(), lab.position()), 5);
    // Into the ward and to its far corner.
    lab.WalkTo(4.5f, 3);
    lab.WalkTo(4.5f, 7);
    lab.WalkTo(1.5f, 11.5f);
    EXPECT_GT(lab.position().z, 10);
    ASSERT_GT(SecondsUntilHurt(15), 0) << "lost the player";
    EXPECT_GT(enemy.transform().position().z, 8);  // it came into the ward
}

TEST_F(EnemyTestLab, ARisingLevelModeSendsAWaveAfterItsInterval) {
    ASSERT_TRUE(lab.loaded);
    lab.Wait(1);
    EXPECT_EQ(FindObjectsOfType<game::EnemyStateMachine>().size(), 1u);
    game::DataManager::Instance()->SetLevelModeToLow();
    lab.Wait(19.5);
    EXPECT_EQ(FindObjectsOfType<game::EnemyStateMachine>().size(), 1u);
    lab.Wait(1);
    EXPECT_EQ(FindObjectsOfType<game::EnemyStateMachine>().size(), 2u);
}

}  // namespace
}  // namespace nw::test
