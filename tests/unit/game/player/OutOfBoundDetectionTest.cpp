/*
 * Runs OutOfBoundDetection inside a live engine. The fixture lays a trigger box below the floor
 * and gathers log lines, then each test puts one object into the box and steps frames. An object
 * that carries IOutOfBoundable must be sent home and logged once; one without it must stay where
 * it is and be logged repeatedly.
 */
#include "game/player/OutOfBoundDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/contracts/IOutOfBoundable.h"

namespace nw::game {
namespace {

// Something that knows where it belongs, as the player does: put back when asked.
class Wanderer final : public Component, public IOutOfBoundable {
public:
    Vector3 GetDefaultPosition() const override { return home; }
    Quaternion GetDefaultRotation() const override { return math::Identity(); }
    void SetDefaultPositionAndRotation() override {
        ++putBacks;
        transform().SetPositionAndRotation(home, math::Identity());
    }
    Vector3 home{0, 1, 0};
    int putBacks = 0;
};

// A 20 x 2 x 20 m volume below the floor.
struct OutOfBoundDetectionTest : ::testing::Test {
    Engine engine;
    GameObject& volume = engine.CreateGameObject("Void");
    std::vector<std::string> lines;

    OutOfBoundDetectionTest() {
        engine.log.Subscribe([this](LogLevel, std::string_view message) { lines.emplace_back(message); });
        volume.transform().SetPosition({0, -10, 0});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({20, 2, 20});
        box.SetIsTrigger(true);
        volume.AddComponent<OutOfBoundDetection>();
    }
    // Matches by substring, so a name also counts lines for longer names that begin with it:
    // "Player" would count "Player2" too.
    int LinesNaming(const std::string& name) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find("OutOfBoundDetection: " + name) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(OutOfBoundDetectionTest, APlayerFallingIntoTheVolumeIsPutBackThroughItsContract) {
    GameObject& player = engine.CreateGameObject("Player");
    player.AddComponent<CharacterBody>();
    auto& wanderer = player.AddComponent<Wanderer>();
    // The box is 2 m high around y = -10, so it spans -11 to -9 and this point starts inside it.
    player.transform().SetPosition({3, -9.5f, 2});
    engine.RunFrames(3);
    EXPECT_EQ(wanderer.putBacks, 1);
    EXPECT_EQ(player.transform().position(), wanderer.home);
    EXPECT_EQ(LinesNaming("Player"), 1);
    engine.RunFrames(3);
    EXPECT_EQ(wanderer.putBacks, 1) << "back in the level, out of the volume";
}

TEST_F(OutOfBoundDetectionTest, WhatCannotBePutBackIsLoggedWhileItStays) {
    GameObject& crate = engine.CreateGameObject("Crate");
    crate.AddComponent<BoxCollider>();
    // With gravity on, the crate could sink out of the box and the unchanged position below would
    // not hold.
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    crate.transform().SetPosition({0, -10, 0});
    engine.RunFrames(6);
    // Only a lower bound, so the test does not fix how often staying is reported.
    EXPECT_GE(LinesNaming("Crate"), 2) << "entering and staying are both told";
    EXPECT_EQ(crate.transform().position(), Vector3(0, -10, 0));
}

}  // namespace
}  // namespace nw::game
