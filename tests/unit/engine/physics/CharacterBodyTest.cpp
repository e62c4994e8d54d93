/*
 * Checks how a CharacterBody falls, slides, climbs, is blocked and leaves overlaps. In the walking
 * tests a Walker component drives the body once per frame and keeps the results in public fields,
 * which the test reads after stepping the engine. The slope and step tables build a new engine per
 * case, so no case inherits the position or colliders of the one before. The last two tests call
 * Move directly, so the body moves without any frame passing.
 */
#include <gtest/gtest.h>

#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

// Moves the body each frame with `speed` (m/s) and then falls, as the player's walking does.
class Walker : public Component {
public:
    void Update() override {
        const float dt = static_cast<float>(engine().clock.deltaTime);
        auto* body = GetComponent<CharacterBody>();
        // Only the flags of the walk are kept. The fall below reports through grounded instead, so
        // floor contact made by SimpleMove never shows up in lastFlags.
        lastFlags = body->Move(speed * dt);
        grounded = body->SimpleMove(Vector3(0));
    }
    Vector3 speed{0, 0, 0};
    CollisionFlags lastFlags = CollisionFlags::None;
    bool grounded = false;
};

// Each test gets its own engine with just a floor in it; whatever else it needs it adds itself.
class CharacterBodyTest : public ::testing::Test {
protected:
    void SetUp() override { MakeFloor(engine); }
    Engine engine;
};

TEST_F(CharacterBodyTest, FallsAndStandsOnTheFloorWithoutDrifting) {
    CharacterBody& body = MakeCharacter(engine, "player", Vector3(0, 2, 0));
    Walker& walker = body.gameObject().AddComponent<Walker>();
    engine.RunFrames(90);
    EXPECT_TRUE(walker.grounded);
    EXPECT_TRUE(body.isGrounded());
    const float y = body.transform().position().y;
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 0.02f);  // within the skin of the floor
    engine.RunFrames(120);
    // Exact equality is meant: y was sampled once the body had landed, and even a tiny sink or
    // rise per frame would add up over these 120 frames.
    EXPECT_EQ(body.transform().position().y, y) << "standing still on the ground";
    EXPECT_TRUE(walker.grounded);
    EXPECT_LT(glm::length(body.velocity()), 1e-5f) << "a body standing still reads no velocity";
}

TEST_F(CharacterBodyTest, SlidesAlongAWallInsteadOfStopping) {
    MakeBox(engine, "wall", Vector3(0, 1, 2), Vector3(20, 2, 0.2f));  // face at z 1.9
    CharacterBody& body = MakeCharacter(engine, "player", Vector3(0, 0.01f, 0));
    Walker& walker = body.gameObject().AddComponent<Walker>();
    // Normalising first keeps the total speed at 3 m/s, so each axis gets about 2.12 m/s.
    walker.speed = glm::normalize(Vector3(1, 0, 1)) * 3.0f;
    bool touchedSide = false;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        // lastFlags is overwritten every frame, so the contact is gathered over the whole walk
        // instead of being read once at the end.
        touchedSide = touchedSide || HasFlag(walker.lastFlags, CollisionFlags::Sides);
    }
    const Vector3 p = body.transform().position();
    EXPECT_TRUE(touchedSide);
    // The capsule's radius is 0.5, so its centre has to stop at z 1.4 or up to 0.05 m short of it.
    EXPECT_LE(p.z, 1.9f - 0.5f);  // never into the wall
    EXPECT_GT(p.z, 1.9f - 0.5f - 0.05f);
    EXPECT_GT(p.x, 1.8f) << "kept moving along the wall";  // 3 m/s · 0.707 for 1 s, less the first steps
    EXPECT_TRUE(walker.grounded);
}

TEST_F(CharacterBodyTest, VelocityIsTheWholeFrameOfMoves) {
    CharacterBody& body = MakeCharacter(engine, "player", Vector3(0, 0.01f, 0));
    Walker& walker = body.gameObject().AddComponent<Walker>();
    walker.speed = Vector3(3, 0, 0);
    engine.RunFrames(10);
    // The frame's last move is the fall onto the floor; the velocity still shows the walk.
    EXPECT_NEAR(body.velocity().x, 3, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-3f);
    walker.speed = Vector3(0);
    // Only the walker is switched off. The body stays enabled, so the next frames contain no Move
    // call at all, which is not the same as a Move of zero.
    walker.SetEnabled(false);
    engine.Step();
    EXPECT_NEAR(body.velocity().x, 3, 1e-3f) << "still the last frame's until a frame passes without a move";
    engine.Step();
    EXPECT_EQ(body.velocity(), Vector3(0));
}

TEST_F(CharacterBodyTest, SlopesWithinTheLimitAreClimbedSteeperOnesBlock) {
    // The step offset climbs none of the steep ones, whatever the capsule.
    struct Case {
        float degrees;
        float radius;
        bool climbs;
    };
    // The slope limit is left at its default, which the 40 and 50 degree cases bracket.
    for (const Case c : {Case{20, 0.5f, true}, Case{60, 0.5f, false}, Case{40, 0.3f, true},
                         Case{50, 0.3f, false}, Case{60, 0.3f, false}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, radius " << c.radius);
        Engine e;
        MakeFloor(e);
        // A long slab turned about X so that its top rises towards +z from z 1.
        BoxCollider& ramp = MakeBox(e, "ramp", Vector3(0, 0, 0), Vector3(4, 0.2f, 10));
        const float a = glm::radians(c.degrees);
        ramp.transform().SetRotation(math::Euler(-c.degrees, 0, 0));
        // The slab is 10 m long and 0.2 m thick, so its centre lies 5 m up the slope and 0.1 m
        // under the surface. This puts the upper near edge at y 0, level with the floor. At 20
        // degrees the centre is at about y 1.62, z 5.70.
        ramp.transform().SetPosition(Vector3(0, std::sin(a) * 5 - std::cos(a) * 0.1f, 1 + std::cos(a) * 5));
        CharacterBody& body = MakeCharacter(e, "player", Vector3(0, 0.01f, 0));
        body.SetRadius(c.radius);
        Walker& walker = body.gameObject().AddComponent<Walker>();
        walker.speed = Vector3(0, 0, 2);
        e.RunFrames(90);
        const float y = body.transform().position().y;
        // 90 frames at 2 m/s cover about 3 m, some 2 m of it past the foot of the ramp. Even at 20
        // degrees that lifts the body by about 0.7 m, well over the 0.5 asked for.
        if (c.climbs) {
            EXPECT_GT(y, 0.5f);
            EXPECT_TRUE(walker.grounded);
        } else {
            EXPECT_LT(y, 0.2f);
            EXPECT_LT(body.transform().position().z, 1.2f);
        }
    }
}

// A player-sized capsule (radius 0.3, 1.8 m) walking towards +z onto a block whose near face is at
// z 1: a threshold, steps, a step too high, a wall.
TEST_F(CharacterBodyTest, ThresholdsAndLowStepsAreSteppedOverHigherStepsAndWallsBlock) {
    struct Case {
        const char* what;
        float height;  // of the block
        float depth;   // along the walk
        float stepOffset;
        Vector3 speed;
        bool climbs;
    };
    const Vector3 walk(0, 0, 3), slow(0, 0, 1), slanted(1.5f, 0, 1.5f);
    for (const Case c :
         {Case{"door threshold", 0.1f, 0.1f, 0.3f, walk, true}, Case{"step", 0.25f, 4, 0.3f, walk, true},
          Case{"step, walked slowly", 0.25f, 4, 0.3f, slow, true},
          Case{"step, walked onto at 45 degrees", 0.25f, 4, 0.3f, slanted, true},
          Case{"step as high as the offset", 0.3f, 4, 0.3f, walk, true},
          Case{"step without an offset", 0.25f, 4, 0, walk, false},
          Case{"step too high", 0.5f, 4, 0.3f, walk, false}, Case{"wall", 2.5f, 0.2f, 0.3f, walk, false}}) {
        SCOPED_TRACE(c.what);
        Engine e;
        MakeFloor(e);
        // Half the height and half the depth are added so that the block rests on the floor and
        // its near face stays at z 1 whatever its size.
        MakeBox(e, "block", Vector3(0, c.height / 2, 1 + c.depth / 2), Vector3(8, c.height, c.depth));
        CharacterBody& body = MakeCharacter(e, "player", Vector3(0, 0.01f, 0));
        body.SetRadius(0.3f);
        body.SetHeight(1.8f);
        // Half of the 1.8 m height, which puts the capsule's bottom at the transform's origin, so
        // p.y can be compared directly with the height of the step.
        body.SetCenter(Vector3(0, 0.9f, 0));
        body.SetStepOffset(c.stepOffset);
        Walker& walker = body.gameObject().AddComponent<Walker>();
        walker.speed = c.speed;
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 90; ++i) {
            e.Step();
            const float y = body.transform().position().y;
            // Sampling starts once even the slow walk has arrived: at 1 m/s the 0.7 m to the face
            // take about 42 frames.
            if (i >= 60) {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        }
        const Vector3 p = body.transform().position();
        EXPECT_TRUE(walker.grounded);
        if (c.climbs) {
            // The slow walk is the tight case: 1 m/s for 90 frames gives 1.5 m, so climbing may
            // cost it less than 0.1 m.
            EXPECT_GT(p.z, 1.4f) << "kept walking";
            // The threshold is only 0.1 m deep, so by now the body has walked off its far side and
            // has no step to stand on.
            if (c.depth > 1) {
                EXPECT_NEAR(p.y, c.height, 0.02f) << "stands on the step";
            }
        } else {
            EXPECT_LT(p.z, 1 - 0.3f + 0.01f) << "stopped at the face";
            EXPECT_GT(p.z, 1 - 0.3f - 0.05f);
            EXPECT_LT(highest - lowest, 1e-3f) << "stands still at the face, without bobbing";
            EXPECT_LT(p.y, 0.02f);
        }
    }
}

TEST_F(CharacterBodyTest, CharactersBlockEachOtherUnlessCollisionsAreOffOrDisabled) {
    CharacterBody& other = MakeCharacter(engine, "enemy", Vector3(0, 0.01f, 3));
    CharacterBody& body = MakeCharacter(engine, "player", Vector3(0, 0.01f, 0));
    // Starts again from the origin and covers z in 30 equal moves, with no frame in between and so
    // no fall. For z 4 each move is about 0.13 m.
    auto walkTo = [&](float z) {
        body.transform().SetPosition(Vector3(0, 0.01f, 0));
        for (int i = 0; i < 30; ++i) body.Move(Vector3(0, 0, z / 30));
        return body.transform().position().z;
    };
    // Two capsules of radius 0.5 touch with their centres 1 m apart, so the enemy at z 3 stops the
    // player at z 2, less the skin.
    EXPECT_NEAR(walkTo(4), 2.0f - body.skinWidth(), 0.02f);
    other.SetDetectCollisions(false);
    EXPECT_NEAR(walkTo(4), 4, 1e-4f);
    other.SetDetectCollisions(true);
    other.SetEnabled(false);
    EXPECT_NEAR(walkTo(4), 4, 1e-4f);
    // With its own collisions off a body still collides during its own moves.
    other.SetEnabled(true);
    body.SetDetectCollisions(false);
    EXPECT_NEAR(walkTo(4), 2.0f - body.skinWidth(), 0.02f);
}

TEST_F(CharacterBodyTest, TeleportsBySettingTheTransformAndIsPushedOutOfOverlaps) {
    CharacterBody& body = MakeCharacter(engine, "player", Vector3(0, 0.01f, 0));
    body.SetEnabled(false);
    EXPECT_EQ(body.Move(Vector3(1, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(body.transform().position(), Vector3(0, 0.01f, 0)) << "a disabled body does not move";
    body.transform().SetPosition(Vector3(5, 0.01f, 5));
    body.SetEnabled(true);
    // The small sphere sits 1 m above the floor, so the one collider found is the body, at the
    // place set while it was disabled.
    EXPECT_EQ(PhysicsWorld::Of(engine).OverlapSphere(Vector3(5, 1, 5), 0.1f).size(), 1u);

    // Put half into a box: the next move starts by leaving it.
    MakeBox(engine, "crate", Vector3(6, 1, 5), Vector3(1, 2, 1));  // face at x 5.5
    // With radius 0.5 the body reaches x 5.7, which is 0.2 m into the crate. A Move of zero must
    // still push it back to about x 5.0.
    body.transform().SetPosition(Vector3(5.2f, 0.01f, 5));
    body.Move(Vector3(0));
    EXPECT_LE(body.transform().position().x, 5.0f + 1e-3f);
    EXPECT_GT(body.transform().position().x, 4.9f);
}

}  // namespace
}  // namespace nw
