// Damage and death: dying starts once, the body goes after two seconds, and what it leaves behind.
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "tests/unit/game/enemies/EnemyTestKit.h"

namespace nw::game::test {
namespace {

class EnemyDeathTest : public EnemyFixture {
protected:
    // A dropped-item template that counts its copies in `drops`.
    TemplateRef Item(const std::string& name) {
        return std::make_shared<FunctionTemplate>(name,
                                                  [this, name](Engine& e, Transform* parent) -> GameObject& {
                                                      ++drops[name];
                                                      return e.CreateGameObject(name, parent);
                                                  });
    }
    std::map<std::string, int> drops;
};

TEST_F(EnemyDeathTest, DamageToExactlyZeroStartsDyingOnce) {
    auto& enemy = MakeEnemy({4, 0, 4});
    Frames(1);
    enemy.TakeDamage(4);
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);
    enemy.TakeDamage(6);
    EXPECT_EQ(enemy.currentState(), &enemy.dyingState);
    EXPECT_TRUE(enemy.hasDead);

    // More damage while dying does not start it again: the body still goes 2 s after the first.
    Seconds(1);
    enemy.TakeDamage(5);
    EXPECT_EQ(enemy.currentState(), &enemy.dyingState);
    Ref<GameObject> body = &enemy.gameObject();
    Seconds(1.05);
    EXPECT_FALSE(body);
}

TEST_F(EnemyDeathTest, ABodyFrozenAfterDyingIsNotKilledAgain) {
    auto& enemy = MakeEnemy({4, 0, 4});
    Frames(1);
    enemy.TakeDamage(10);
    // A kind that holds the body in the null state while it dissolves.
    enemy.SwitchState(enemy.nullState);
    enemy.TakeDamage(1);
    EXPECT_EQ(enemy.currentState(), &enemy.nullState);
}

TEST_F(EnemyDeathTest, WithoutEnableDeadHealthFallsOnBelowZero) {
    auto& enemy = MakeEnemy({4, 0, 4}, [](EnemyStateMachine& e) { e.enableDead = false; });
    Frames(1);
    enemy.TakeDamage(25);
    EXPECT_FLOAT_EQ(enemy.health, -15);
    EXPECT_EQ(enemy.currentState(), &enemy.patrolState);
}

TEST_F(EnemyDeathTest, FourInTenBodiesLeaveAnItemAndEveryCandidateCanBeTheOne) {
    for (const int templates : {0, 1, 2}) {
        SCOPED_TRACE(templates);
        Random::InitState(7 + static_cast<std::uint64_t>(templates));
        const int deaths = 300;
        for (int i = 0; i < deaths; ++i) {
            auto& enemy = MakeEnemy({4, 0, 4}, [&](EnemyStateMachine& e) {
                for (int t = 0; t < templates; ++t) e.droppedItem.push_back(Item("Drop" + std::to_string(t)));
            });
            enemy.DisposeBody();
            enemy.DisposeBody();  // a second call drops nothing more
        }
        const int first = drops["Drop0"], second = drops["Drop1"];
        if (templates == 0) {
            EXPECT_EQ(first + second, 0);
        } else {
            EXPECT_NEAR(first + second, deaths * 0.4, deaths * 0.08);
        }
        if (templates == 2) {
            // Both are dropped, about equally often.
            EXPECT_GT(first, 30);
            EXPECT_GT(second, 30);
        }
        drops.clear();
        Frames(1);
    }
}

TEST_F(EnemyDeathTest, ARagdollTakesOverTheBodyWhenItDies) {
    GameObject* limb = nullptr;
    auto& enemy = MakeEnemy({4, 0, 4}, [&](EnemyStateMachine& e) {
        GameObject& hips = engine.CreateGameObject("Hips", &e.transform());
        hips.transform().SetLocalPosition({0, 1, 0});
        limb = &engine.CreateGameObject("Spine", &hips.transform());
        limb->AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
        limb->AddComponent<Rigidbody>();
        e.body = &hips.transform();
        e.enableRagdoll = true;
    });
    Collider& limbCollider = *limb->GetComponent<Collider>();
    Rigidbody& limbBody = *limb->GetComponent<Rigidbody>();
    // Limp only once dead: until then the limbs follow the animation and do not collide.
    EXPECT_TRUE(limbBody.isKinematic());
    EXPECT_FALSE(limbCollider.enabled());
    EXPECT_TRUE(enemy.characterController->enabled());

    Frames(1);
    enemy.TakeDamage(10);
    EXPECT_FALSE(limbBody.isKinematic());
    EXPECT_TRUE(limbCollider.enabled());
    EXPECT_FALSE(enemy.characterController->enabled());
}

}  // namespace
}  // namespace nw::game::test
