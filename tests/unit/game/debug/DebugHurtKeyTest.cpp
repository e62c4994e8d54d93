// The tester's hurt key: one blow per press of the key, through the input service; a bad key or a
// target that cannot be hurt is said once and then does nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "game/debug/DebugHurtKey.h"
#include "game/shared/contracts/IDamageable.h"
#include "tests/unit/game/player/SiblingTestKit.h"

namespace nw::game {
namespace {

// A target that can be hurt: it subtracts the damage as given, so the remaining health tells how
// many blows landed.
struct Victim final : Component, IDamageable {
    float health = 100;
    void TakeDamage(float damage) override { health -= damage; }
};

struct HurtKeyFixture : ::testing::Test {
    Engine engine;
    test::LogLines log{engine};
    InputService& input = engine.AddService<InputService>(engine);
    GameObject& player = engine.CreateGameObject("Player");
    Victim& victim = player.AddComponent<Victim>();

    // The object stays inactive while the fields are filled in, so the component first becomes
    // active with its key, damage and target in place. Activated earlier, it would start with its
    // defaults.
    DebugHurtKey& AddKey(const std::string& key, float damage, GameObject* target) {
        GameObject& debug = engine.CreateGameObject("Debug");
        debug.SetActive(false);
        auto& hurt = debug.AddComponent<DebugHurtKey>();
        hurt.key = key;
        hurt.damage = damage;
        hurt.target = target;
        debug.SetActive(true);
        return hurt;
    }
};

TEST_F(HurtKeyFixture, EachPressOfTheKeyIsOneBlowHeldOrNot) {
    DebugHurtKey& hurt = AddKey("f7", 25, &player);
    InputScript script;
    // Two short presses and one long hold of f7 make three presses, and f6 must not count. The 60
    // frames run below reach past the last press at frame 52.
    script.Press(2, "f7").Hold(6, "f7", 30).Press(50, "f6").Press(52, "f7");
    input.PlayScript(std::move(script));
    engine.RunFrames(60);
    EXPECT_EQ(hurt.presses(), 3) << "a held key is one press; another key none";
    // Three blows of 25 take the health from 100 to 25, so a hold that struck on each frame would
    // show at once.
    EXPECT_FLOAT_EQ(victim.health, 25);
    EXPECT_EQ(log.Count("Player takes 25 damage"), 3);
}

TEST_F(HurtKeyFixture, ABadKeyOrATargetThatCannotBeHurtIsSaidOnceAndDoesNothing) {
    // The space makes the name invalid. The complaint must come without the key being pressed,
    // since the script below presses f8 alone.
    DebugHurtKey& typo = AddKey("F 7", 10, &player);
    GameObject& wall = engine.CreateGameObject("Wall");
    // The key is valid but the wall has no component that can be hurt. Both f8 presses are
    // therefore refused, and neither is counted in presses().
    DebugHurtKey& wrong = AddKey("f8", 10, &wall);
    InputScript script;
    script.Press(1, "f8").Press(5, "f8");
    input.PlayScript(std::move(script));
    engine.RunFrames(10);
    EXPECT_EQ(log.Count("\"F 7\" names no key"), 1);
    EXPECT_EQ(log.Count("Wall cannot be hurt"), 1) << "said once for two presses";
    EXPECT_EQ(typo.presses() + wrong.presses(), 0);
    EXPECT_FLOAT_EQ(victim.health, 100);
}

}  // namespace
}  // namespace nw::game
