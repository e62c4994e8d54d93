/*
 * Checks that a modifier switches two separate lists of objects, one to show and one to hide,
 * without either call touching the other list. Each test starts from a fresh engine with one
 * active object in each list and reads the objects' own active flags after every call. Destroyed
 * objects left in the lists must be passed over.
 */
#include "game/core/GameObjectsModifier.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace nw::game {
namespace {

struct GameObjectsModifierTest : ::testing::Test {
    Engine engine;
    // Members are built in the order they are declared, so the engine comes before its objects and
    // they come before the modifier that refers to them.
    GameObject& appearing = engine.CreateGameObject("Appearing");
    GameObject& vanishing = engine.CreateGameObject("Vanishing");
    GameObjectsModifier modifier{{appearing}, {vanishing}};
};

TEST_F(GameObjectsModifierTest, DisableOnAwakeHidesOnlyTheObjectsMeantToAppearLater) {
    EXPECT_TRUE(modifier.disableOnAwake) << "on unless configured otherwise";
    modifier.SetIfDisableOnAwake();
    EXPECT_FALSE(appearing.activeSelf());
    EXPECT_TRUE(vanishing.activeSelf());

    appearing.SetActive(true);
    modifier.disableOnAwake = false;
    modifier.SetIfDisableOnAwake();
    EXPECT_TRUE(appearing.activeSelf());
}

TEST_F(GameObjectsModifierTest, EnableAndDisableSwitchTheirOwnListsAndSkipDestroyedObjects) {
    appearing.SetActive(false);
    GameObject& gone = engine.CreateGameObject("Gone");
    modifier.enableGameObjects.push_back(gone);
    modifier.disableGameObjects.push_back(gone);
    engine.Destroy(&gone);
    // The frame lets the destruction finish, so both lists now hold an entry whose object is gone.
    engine.Step();

    modifier.EnableGameObjects();
    EXPECT_TRUE(appearing.activeSelf());
    EXPECT_TRUE(vanishing.activeSelf());
    modifier.DisableGameObjects();
    EXPECT_TRUE(appearing.activeSelf());
    EXPECT_FALSE(vanishing.activeSelf());
}

}  // namespace
}  // namespace nw::game
