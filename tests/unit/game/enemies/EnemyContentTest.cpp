// The test enemy's template as content builds it: its fields, its references and a first patrol frame.
#include "engine/animation/Animator.h"
#include "game/enemies/base/EnemyAudioController.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

// Builds an enemy from its JSON template in a level with two patrol points, then checks it twice:
// the field values and references right after building, and its behaviour after two frames. The
// split matters because the patrol path and the hit source are expected only once the enemy has
// run.
class EnemyContentTest : public EnemyFixture {};

TEST_F(EnemyContentTest, TheTestEnemyTemplateBuildsAWorkingEnemy) {
    MakePointManager({{6, 0, 6}, {-6, 0, 6}});
    GameObject& object = Instantiate(*rig.library->Template("templates/enemies/test-enemy.json"), nullptr,
                                     Vector3(4, 0, 4), math::Identity());
    auto* enemy = object.GetComponent<EnemyStateMachine>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(object.layer(), LayerMask::kEnemy);
    EXPECT_EQ(enemy->targetDetectedRange, 8);
    EXPECT_FLOAT_EQ(enemy->fillToPlayerChecker.fillRequired, 3);
    EXPECT_FLOAT_EQ(enemy->attackingCooldown, 2);  // the defaults stand where the template is silent
    EXPECT_FLOAT_EQ(enemy->degreeSight, 90);
    ASSERT_TRUE(enemy->body);
    EXPECT_EQ(enemy->body->gameObject().name(), "Hips");
    EXPECT_EQ(enemy->animator.Get(), object.GetComponent<Animator>());
    EXPECT_TRUE(enemy->navMeshAgent && enemy->characterController);
    EXPECT_NE(enemy->hitClip, nullptr);
    ASSERT_NE(object.GetComponent<EnemyAudioController>(), nullptr);
    EXPECT_EQ(object.GetComponent<EnemyAudioController>()->walkClips.size(), 1u);

    // Hidden before the first frame, so the enemy cannot leave patrol for a chase; otherwise the
    // state checked below would depend on whether it noticed the player.
    player().enableTargetable = false;
    Frames(2);
    EXPECT_EQ(enemy->currentState(), &enemy->patrolState);
    EXPECT_TRUE(enemy->navMeshAgent->hasPath());
    EXPECT_TRUE(enemy->hitSource);
}

}  // namespace
}  // namespace nw::game::test
