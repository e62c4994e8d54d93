// Joints: they hold their bodies within their limits, and they let go cleanly when a body goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Joint.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

EngineOptions OneStepPerFrame() {
    EngineOptions options;
    options.fixedFrameDelta = 0.02;
    return options;
}

// A kinematic post at (0, 3, 0) and a 1 m bar hanging below it, pivoting at the post.
struct Pendulum {
    explicit Pendulum(Engine& engine) {
        BoxCollider& postBox = MakeBox(engine, "post", Vector3(0, 3, 0), Vector3(0.1f, 0.1f, 0.1f));
        post = &postBox.gameObject().AddComponent<Rigidbody>();
        post->SetIsKinematic(true);
        BoxCollider& barBox = MakeBox(engine, "bar", Vector3(0, 3, 0), Vector3(0.1f, 1, 0.1f));
        barBox.SetCenter(Vector3(0, -0.5f, 0));
        bar = &barBox.gameObject().AddComponent<Rigidbody>();
        bar->SetAngularDrag(0);
    }
    Rigidbody* post;
    Rigidbody* bar;
};

TEST(JointTest, AHingeSwingsOnlyBetweenItsLimits) {
    Engine engine(OneStepPerFrame());
    Pendulum p(engine);
    auto& hinge = p.bar->gameObject().AddComponent<HingeJoint>();
    hinge.SetAxis(Vector3(1, 0, 0));
    hinge.SetLimits(-30, 50);
    hinge.SetConnectedBody(p.post);
    ASSERT_TRUE(hinge.isConnected());
    // Kicked one way, then the other: it stops at each limit and never turns about another axis.
    float low = 0, high = 0, gap = 0;
    for (const float kick : {24.0f, -24.0f}) {  // about the centre: a quarter of it stays
        p.bar->SetAngularVelocity(Vector3(kick, 0, 0));
        for (int i = 0; i < 60; ++i) {
            engine.Step();
            low = std::min(low, hinge.angle());
            high = std::max(high, hinge.angle());
            gap = std::max(gap, glm::length(hinge.anchorPosition() - hinge.connectedAnchorPosition()));
            EXPECT_NEAR(p.bar->transform().right().x, 1, 1e-3f);
        }
    }
    EXPECT_NEAR(high, 50, 4);
    EXPECT_NEAR(low, -30, 4);
    EXPECT_LT(gap, 0.03f);
    // A positive angle turns the bar right-handed about +X: its lower end swings to -Z.
    p.bar->SetAngularVelocity(Vector3(24, 0, 0));
    engine.RunFrames(4);
    EXPECT_GT(hinge.angle(), 20);
    EXPECT_NEAR(p.bar->transform().TransformPoint(Vector3(0, -1, 0)).z,
                -std::sin(glm::radians(hinge.angle())), 0.01f);
}

TEST(JointTest, AConeKeepsTheSwingWithinItsSpan) {
    Engine engine(OneStepPerFrame());
    Pendulum p(engine);
    auto& cone = p.bar->gameObject().AddComponent<ConeTwistJoint>();
    cone.SetAxis(Vector3(0, -1, 0));
    cone.SetSwingSpan1(25);
    cone.SetSwingSpan2(25);
    cone.SetConnectedBody(p.post);
    p.bar->SetAngularVelocity(Vector3(5, 0, 4));
    float swing = 0, gap = 0;
    for (int i = 0; i < 100; ++i) {
        engine.Step();
        swing = std::max(swing, cone.swingAngle());
        gap = std::max(gap, glm::length(cone.anchorPosition() - cone.connectedAnchorPosition()));
    }
    EXPECT_GT(swing, 15);
    EXPECT_LT(swing, 29);
    EXPECT_LT(gap, 0.02f);
}

TEST(JointTest, ABodyThatGoesTakesTheConstraintWithItAndOneThatComesBackIsHeldAgain) {
    Engine engine(OneStepPerFrame());
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    Pendulum p(engine);
    auto& hinge = p.bar->gameObject().AddComponent<HingeJoint>();
    hinge.SetAxis(Vector3(1, 0, 0));
    hinge.SetConnectedBody(p.post);
    EXPECT_EQ(world.connectedJointCount(), 1u);

    // The joint's own body disabled, then enabled: the joint lets go, then holds again.
    p.bar->SetEnabled(false);
    EXPECT_FALSE(hinge.isConnected());
    engine.RunFrames(5);
    p.bar->SetEnabled(true);
    EXPECT_TRUE(hinge.isConnected());

    // The connected body destroyed first: no constraint is left pointing at it, and the bar falls.
    engine.Destroy(&p.post->gameObject());
    engine.RunFrames(50);
    EXPECT_FALSE(hinge.isConnected());
    EXPECT_EQ(world.connectedJointCount(), 0u);
    EXPECT_LT(p.bar->transform().position().y, 0);

    // And the bar and its joint go without trouble afterwards.
    engine.Destroy(&p.bar->gameObject());
    engine.RunFrames(2);
    EXPECT_EQ(world.rigidbodyCount(), 0u);
}

TEST(JointTest, AJointMadeBeforeItsBodiesConnectsWhenTheyJoin) {
    Engine engine(OneStepPerFrame());
    GameObject& post = engine.CreateGameObject("post");
    post.transform().SetPosition(Vector3(0, 3, 0));
    GameObject& bar = engine.CreateGameObject("bar");
    bar.transform().SetPosition(Vector3(0, 3, 0));
    auto& cone = bar.AddComponent<ConeTwistJoint>();
    EXPECT_FALSE(cone.isConnected());
    auto& postBody = post.AddComponent<Rigidbody>();
    postBody.SetIsKinematic(true);
    cone.SetConnectedBody(postBody);
    EXPECT_FALSE(cone.isConnected()) << "no body of its own yet";
    bar.AddComponent<Rigidbody>();
    EXPECT_TRUE(cone.isConnected());
    engine.RunFrames(50);
    EXPECT_NEAR(bar.transform().position().y, 3, 0.02f) << "held at the post instead of falling";
}

}  // namespace
}  // namespace nw
