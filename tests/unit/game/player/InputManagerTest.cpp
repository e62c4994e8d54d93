/*
 * Checks which touches the input manager accepts: those right of a given share of the screen's
 * width and not over an interface element. The tests hand made-up touches straight to
 * VerifiedTouch. The input service supplies the screen size and the element test behind the
 * answers.
 */
#include "game/player/InputManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"

namespace nw::game {
namespace {

struct InputManagerTest : ::testing::Test {
    Engine engine;
    InputService& input =
        engine.AddService<InputService>(engine, InputServiceOptions{.screenSize = {1000, 500}});
    InputManager& manager = engine.CreateGameObject("InputManager").AddComponent<InputManager>();

    static Touch At(float x, int id = 0) { return Touch{id, TouchPhase::Moved, {x, 250}, {3, 0}}; }
};

TEST_F(InputManagerTest, LookingTakesOnlyTouchesRightOfItsShareOfTheScreen) {
    EXPECT_EQ(InputManager::Instance(), &manager);
    // A touch at 40 % of the width: not for looking, but it is on the game world.
    EXPECT_FALSE(manager.VerifiedTouch(At(400), 0.45f));
    EXPECT_TRUE(manager.VerifiedTouch(At(400)));
    // The limit is 0.45 * 1000 = 450, so 451 just passes.
    EXPECT_TRUE(manager.VerifiedTouch(At(451), 0.45f));
    EXPECT_FALSE(manager.VerifiedTouch(At(500), 0.5f)) << "right of, not at";

    engine.Step();  // the width follows the screen
    input.QueueEvent(ScreenSizeEvent{{2000, 500}});
    engine.Step();
    // On the wider screen the limit is 900; at the old width 800 would have passed.
    EXPECT_FALSE(manager.VerifiedTouch(At(800), 0.45f));
}

TEST_F(InputManagerTest, ATouchOverAnInterfaceElementIsRefused) {
    // Finger 2 is over an element wherever it is, so its refusal at 600 can come only from its id.
    input.SetPointerOverElementTest([](Vector2 p, int id) { return id == 2 || p.x > 900; });
    EXPECT_FALSE(manager.VerifiedTouch(At(950)));
    EXPECT_FALSE(manager.VerifiedTouch(At(950), 0.45f));
    EXPECT_FALSE(manager.VerifiedTouch(At(600, 2))) << "asked for the touch's own identifier";
    EXPECT_TRUE(manager.VerifiedTouch(At(600, 1), 0.45f));
}

}  // namespace
}  // namespace nw::game
