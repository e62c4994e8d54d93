/*
 * Drives rigid bodies through whole simulation steps and compares where they end up with values
 * worked out by hand. A test places colliders with the helpers, adds a Rigidbody to turn a
 * collider into a simulated object, advances the engine, then reads transforms, velocities or
 * raycasts. Frames are 0.02 s long in the fixture, so frame counts convert directly to time: 50
 * frames are 1 s. The determinism test instead uses default engine options and compares two
 * complete runs with each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

// The frame length equals one physics step. Expected values below rely on this: a body at 5 m/s
// moves 0.1 m per frame, and a force added before a frame acts for exactly one step.
EngineOptions OneStepPerFrame() {
    EngineOptions options;
    options.fixedFrameDelta = 0.02;
    return options;
}

// GoogleTest constructs a new fixture for each test, so bodies and collider counts start from an
// empty engine.
class RigidbodyTest : public ::testing::Test {
protected:
    RigidbodyTest() : engine(OneStepPerFrame()) {}
    Engine engine;
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    MakeFloor(engine);
    SphereCollider& ball = MakeSphere(engine, "ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
    engine.RunFrames(50);  // 1 s of free fall: about 4.9 m
    // The tolerance covers stepwise integration. If each step updates velocity before position,
    // the fall is 9.81 · 0.02² · (50 · 51 / 2), about 5.0 m instead of 4.905.
    EXPECT_NEAR(ball.transform().position().y, 10 - 4.905f, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.05f);
    engine.RunFrames(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    // Queries find it where it lies.
    const auto hit = PhysicsWorld::Of(engine).Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "ball");
    // The ray meets the top of the ball: centre at 0.5 plus radius 0.5.
    EXPECT_NEAR(hit->point.y, 1, 0.03f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndGravityOff) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        Vector3 velocityAfterOneStep;
    };
    // A mass of 2 separates the modes that divide by mass from those that do not. Impulse gives -3
    // / 2 = -1.5 and Force gives -100 / 2 · 0.02 = -1, while Acceleration gives -100 · 0.02 = -2
    // whatever the mass.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {0, 0, -3}, {0, 0, -1.5f}},
        {ForceMode::VelocityChange, 2, {0, 0, -3}, {0, 0, -3}},
        {ForceMode::Force, 2, {0, 0, -100}, {0, 0, -1}},  // F / m · dt
        {ForceMode::Acceleration, 2, {0, 0, -100}, {0, 0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        // Each case gets its own engine, because the boxes all start at the same place and would
        // collide in a shared one.
        Engine e(OneStepPerFrame());
        BoxCollider& box = MakeBox(e, "box", Vector3(0, 5, 0), Vector3(1, 1, 1));
        Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
        body.SetMass(c.mass);
        body.SetUseGravity(false);
        body.SetAngularDrag(0);
        body.AddForce(c.push, c.mode);
        e.Step();
        EXPECT_NEAR(glm::length(body.velocity() - c.velocityAfterOneStep), 0, 1e-4f);
        // With the step above this makes 50 steps, or 1 s, so the distance in metres equals the
        // speed. It also shows that a push acts for one step only; a force that persisted would
        // keep accelerating the box.
        e.RunFrames(49);
        // No gravity, no drag: it keeps that velocity and its height.
        EXPECT_NEAR(box.transform().position().z, c.velocityAfterOneStep.z, 0.01f);
        EXPECT_NEAR(box.transform().position().y, 5, 1e-4f);
    }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    MakeFloor(engine);
    BoxCollider& paddle = MakeBox(engine, "paddle", Vector3(-2, 0.5f, 0), Vector3(0.2f, 1, 2));
    Rigidbody& kinematic = paddle.gameObject().AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    BoxCollider& crate = MakeBox(engine, "crate", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    crate.gameObject().AddComponent<Rigidbody>();
    engine.RunFrames(10);
    EXPECT_NEAR(paddle.transform().position().y, 0.5f, 1e-6f) << "no gravity for a kinematic body";
    // The paddle advances 0.04 m per step, 2 m/s, from x = -2 to 0. Its front face ends at 0.1, so
    // a crate of half width 0.5 has to be pushed to about 0.6.
    for (int i = 0; i < 50; ++i) {
        paddle.transform().Translate(Vector3(0.04f, 0, 0));
        engine.Step();
    }
    EXPECT_NEAR(paddle.transform().position().x, 0, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 0.5f) << "pushed along";
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeTakesOverItsObjectsCollider) {
    MakeFloor(engine);
    BoxCollider& handle = MakeBox(engine, "handle", Vector3(0, 2, 0), Vector3(0.5f, 0.5f, 0.5f));
    engine.RunFrames(5);
    EXPECT_EQ(handle.attachedRigidbody(), nullptr);
    EXPECT_NEAR(handle.transform().position().y, 2, 1e-6f) << "static until it gets a body";

    Rigidbody& body = handle.gameObject().AddComponent<Rigidbody>();
    body.SetMass(5);
    // The collider is attached as soon as the component is added, before any step runs.
    EXPECT_EQ(handle.attachedRigidbody(), &body);
    engine.RunFrames(100);
    EXPECT_NEAR(handle.transform().position().y, 0.25f, 0.02f) << "fell and rests on the floor";
    // The floor and the handle: gaining a body must neither register the collider twice nor drop
    // it.
    EXPECT_EQ(PhysicsWorld::Of(engine).colliderCount(), 2u);
    EXPECT_EQ(PhysicsWorld::Of(engine).rigidbodyCount(), 1u);

    // Removing the body leaves the collider where it lies, static again.
    Destroy(&body);
    // The checks come a few frames after Destroy, so they do not depend on the removal being
    // immediate.
    engine.RunFrames(3);
    EXPECT_EQ(handle.attachedRigidbody(), nullptr);
    const auto hit = PhysicsWorld::Of(engine).Raycast(Vector3(0, 3, 0), Vector3(0, -1, 0), 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "handle");
    // From y = 3 down to the handle's top at 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(hit->distance, 2.5f, 0.03f);
}

TEST_F(RigidbodyTest, ACarriedPropWithItsColliderOffIsPlacedByItsTransform) {
    MakeFloor(engine);
    BoxCollider& prop = MakeBox(engine, "prop", Vector3(0, 0.25f, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody& body = prop.gameObject().AddComponent<Rigidbody>();
    engine.RunFrames(20);
    // Picked up: no gravity, no collider, carried about by its transform.
    body.SetUseGravity(false);
    prop.SetEnabled(false);
    // The ray ends at y = 0.4, below the prop's top at 0.5 but above the floor. A miss therefore
    // proves that the prop's collider is gone, and the floor cannot be hit by mistake.
    EXPECT_FALSE(PhysicsWorld::Of(engine).Raycast(Vector3(0, 3, 0), Vector3(0, -1, 0), 2.6f).has_value());
    for (int i = 0; i < 20; ++i) {
        // The last position has i = 19, so the prop is let go at x = 1.9, y = 1.5, z = 2.
        prop.transform().SetPosition(Vector3(0.1f * static_cast<float>(i), 1.5f, 2));
        engine.Step();
    }
    EXPECT_NEAR(prop.transform().position().y, 1.5f, 1e-4f);
    // Dropped: it falls from where it was carried.
    body.SetUseGravity(true);
    prop.SetEnabled(true);
    engine.RunFrames(100);
    const Vector3 p = prop.transform().position();
    // Carrying moved the prop 0.1 m per step, which is 5 m/s. Had the body kept that as velocity,
    // it would have flown well past 1.9 during the fall.
    EXPECT_NEAR(p.x, 1.9f, 0.05f);
    EXPECT_NEAR(p.z, 2, 0.05f);
    EXPECT_NEAR(p.y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, ANestedBodyIsNotDraggedByItsParentBody) {
    // As a ragdoll's bones: bodies under bodies. The child's body is made first, so it comes first in
    // the world's tables.
    BoxCollider& bone = MakeBox(engine, "bone", Vector3(0, 5, 2), Vector3(0.3f, 0.3f, 0.3f));
    Rigidbody& boneBody = bone.gameObject().AddComponent<Rigidbody>();
    BoxCollider& root = MakeBox(engine, "root", Vector3(0, 5, 0), Vector3(0.3f, 0.3f, 0.3f));
    Rigidbody& rootBody = root.gameObject().AddComponent<Rigidbody>();
    // The bone must keep its world position when parented, as the final z of 2 requires.
    bone.transform().SetParent(&root.transform());
    boneBody.SetUseGravity(false);
    rootBody.SetUseGravity(false);
    rootBody.SetVelocity(Vector3(5, 0, 0));
    engine.RunFrames(50);
    EXPECT_NEAR(root.transform().position().x, 5, 0.01f);
    // The root's transform moves 5 m and would carry its child along, so the bone's simulated
    // world pose has to win over the inherited motion.
    EXPECT_NEAR(bone.transform().position().x, 0, 0.01f) << "it stays where its own simulation keeps it";
    EXPECT_NEAR(bone.transform().position().z, 2, 0.01f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    for (const auto mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousSpeculative}) {
        SCOPED_TRACE(EnumName(mode));
        Engine e(OneStepPerFrame());
        MakeBox(e, "wall", Vector3(0, 0, 5), Vector3(4, 4, 0.05f));
        SphereCollider& bullet = MakeSphere(e, "bullet", Vector3(0, 0, 0), 0.05f);
        Rigidbody& body = bullet.gameObject().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(mode);
        // The bullet touches the wall only while its centre is between z = 4.925 and 5.075. Steps
        // of 2 m put it at 4 and then 6, so no step ends in contact and only a check along the
        // path can stop it.
        body.SetVelocity(Vector3(0, 0, 100));  // 2 m per step
        e.RunFrames(10);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(bullet.transform().position().z, 5) << "tunnels through";
        } else {
            EXPECT_LT(bullet.transform().position().z, 5);
        }
    }
}

// The same inputs give the same results, to the bit.
TEST(RigidbodyDeterminismTest, TwoRunsAgree) {
    // Builds, simulates and samples a complete scene with its own engine, so that nothing carries
    // over between the two calls.
    auto run = [] {
        Engine engine;
        MakeFloor(engine);
        std::vector<Transform*> boxes;
        // The boxes start 0.1 m apart in height, shifted sideways and pushed by -4 to 3 along x,
        // so the stack collapses through many uneven contacts, where a difference in solving order
        // would show.
        for (int i = 0; i < 8; ++i) {
            BoxCollider& box =
                MakeBox(engine, "box",
                        Vector3(0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i),
                                0.2f * static_cast<float>(i % 2)),
                        Vector3(1, 1, 1));
            Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
            body.AddForce(Vector3(static_cast<float>(i) - 4, 0, 2), ForceMode::Impulse);
            boxes.push_back(&box.transform());
        }
        CharacterBody& player = MakeCharacter(engine, "player", Vector3(-3, 0.01f, 0));
        std::vector<float> out;
        for (int frame = 0; frame < 240; ++frame) {
            // Over 240 frames the player is asked to go 4.8 m from x = -3, which leads it into the
            // boxes and brings character movement into the comparison.
            player.Move(Vector3(0.02f, 0, 0));
            player.SimpleMove(Vector3(0));
            engine.Step();
        }
        for (Transform* t : boxes) {
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        const Vector3 p = player.transform().position();
        out.insert(out.end(), {p.x, p.y, p.z});
        return out;
    };
    // Comparing the vectors uses exact float equality with no tolerance. A NaN also fails, since
    // it never equals itself.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace nw
