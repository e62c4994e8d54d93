// The human ragdoll (templates/characters/human-ragdoll.json): animated while kinematic, limp onto the
// floor, back to kinematic, destroyed while limp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Ragdoll.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Joint.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

const content::TypeRegistry& EngineTypes() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        content::RegisterEngineTypes(*t);
        return t;
    }();
    return *types;
}

EngineOptions OneStepPerFrame() {
    EngineOptions options;
    options.fixedFrameDelta = 0.02;
    return options;
}

class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() : engine(OneStepPerFrame()) {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        MakeFloor(engine);
    }

    Ragdoll& MakeHuman(const Vector3& position) {
        GameObject& human = engine.Instantiate(*library.Template("templates/characters/human-ragdoll.json"),
                                               nullptr, position);
        return *human.GetComponent<Ragdoll>();
    }
    Transform& Bone(const Ragdoll& ragdoll, std::string_view path) { return *ragdoll.transform().Find(path); }

    Engine engine;
    content::ContentLibrary library{engine, NIGHTWARD_CONTENT_DIR, EngineTypes()};
    std::vector<std::string> warnings;
};

TEST_F(RagdollTest, BuildsItsLimbsKinematicWithTheirCollidersOff) {
    Ragdoll& ragdoll = MakeHuman(Vector3(0));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_EQ(ragdoll.rigidbodies().size(), 11u);
    EXPECT_EQ(ragdoll.colliders().size(), 11u);
    EXPECT_EQ(ragdoll.joints().size(), 10u);
    EXPECT_EQ(PhysicsWorld::Of(engine).connectedJointCount(), 10u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_TRUE(ragdoll.rigidbodies()[i]->isKinematic());
        EXPECT_FALSE(ragdoll.colliders()[i]->enabled());
        EXPECT_EQ(ragdoll.rigidbodies()[i]->gameObject().layer(), LayerMask::kRagdoll);
    }
    // Nothing of it stands in a walker's way: a capsule walks through where the legs are.
    CharacterBody& walker = MakeCharacter(engine, "walker", Vector3(2, 0, 0));
    walker.SetRadius(0.2f);
    ragdoll.GetComponent<Collider>()->SetEnabled(false);  // the figure's own standing capsule
    walker.Move(Vector3(-4, 0, 0));
    EXPECT_NEAR(walker.transform().position().x, -2, 1e-3f);
}

TEST_F(RagdollTest, AFigureWalksWithACharacterBodyOfItsOwn) {
    // As an enemy wears it: its own standing capsule and limbs move with it and never block it, while
    // the limp limbs of another figure lying in the way do.
    Ragdoll& lying = MakeHuman(Vector3(2, 0, 0));
    lying.SetRagdollActive(true);
    engine.RunFrames(100);
    Ragdoll& walker = MakeHuman(Vector3(0));
    auto& body = walker.gameObject().AddComponent<CharacterBody>();
    body.SetCenter(Vector3(0, 0.9f, 0));
    body.SetRadius(0.3f);
    body.SetHeight(1.8f);
    body.SetStepOffset(0.05f);
    for (int i = 0; i < 10; ++i) body.Move(Vector3(0.1f, 0, 0));
    EXPECT_NEAR(walker.transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(walker.transform().position().z, 0, 1e-3f);
    for (int i = 0; i < 30; ++i) body.Move(Vector3(0.1f, 0, 0));
    EXPECT_LT(walker.transform().position().x, 2.5f) << "stopped at the body on the floor";
}

TEST_F(RagdollTest, BonesItCannotFindAreLeftOutWithAWarning) {
    GameObject& figure = engine.CreateGameObject("figure");
    figure.SetActive(false);
    engine.CreateGameObject("Torso").transform().SetParent(&figure.transform());
    auto& ragdoll = figure.AddComponent<Ragdoll>();
    ragdoll.bones = {RagdollBone{.bone = "Torso"}, RagdollBone{.bone = "Tail", .parent = "Torso"},
                     RagdollBone{.bone = "Torso", .parent = "Head"}};
    figure.SetActive(true);
    EXPECT_EQ(ragdoll.rigidbodies().size(), 1u);
    EXPECT_TRUE(ragdoll.joints().empty());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no bone \"Tail\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"Head\", which is not an earlier bone"), std::string::npos) << warnings[1];
}

TEST_F(RagdollTest, KinematicLimbsFollowTheAnimatedBones) {
    Ragdoll& ragdoll = MakeHuman(Vector3(0));
    Transform& shin = Bone(ragdoll, "Hips/UpperLeg.L/LowerLeg.L");
    const Vector3 standing = shin.TransformPoint(Vector3(0, -0.24f, 0));
    ragdoll.GetComponent<Animator>()->SetFloat("Speed", 1.5f);  // walking
    engine.RunFrames(37);
    // The shin swings with the walk, where a probe ray finds its collider; gravity does not pull it.
    ragdoll.colliders()[8]->SetEnabled(true);
    engine.Step();
    const Vector3 middle = shin.TransformPoint(Vector3(0, -0.24f, 0));
    EXPECT_GT(glm::length(middle - standing), 0.05f) << "the walk moves the leg";
    const auto hit = PhysicsWorld::Of(engine).Raycast(middle + Vector3(-1, 0, 0), Vector3(1, 0, 0), 2,
                                                      physics::LayerBit(LayerMask::kRagdoll));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), &shin.gameObject());
    EXPECT_NEAR(Bone(ragdoll, "Hips").position().y, 0.95f, 0.1f);
}

TEST_F(RagdollTest, AFigureThatGoesLimpOnTheRunFallsOnWithItsSpeed) {
    Ragdoll& ragdoll = MakeHuman(Vector3(0));
    for (int frame = 0; frame < 20; ++frame) {  // carried along at 3 m/s, as by a navigation agent
        ragdoll.transform().Translate(Vector3(0, 0, 3 * 0.02f));
        engine.Step();
    }
    ragdoll.SetRagdollActive(true);
    engine.Step();
    EXPECT_NEAR(ragdoll.rigidbodies()[0]->velocity().z, 3, 0.3f);
    EXPECT_NEAR(ragdoll.rigidbodies()[2]->velocity().z, 3, 0.5f);
}

TEST_F(RagdollTest, GoesLimpOntoTheFloorHeldTogetherAndStandsUpAgain) {
    Ragdoll& ragdoll = MakeHuman(Vector3(0, 0.3f, 0));
    auto* animator = ragdoll.GetComponent<Animator>();
    engine.RunFrames(5);
    ragdoll.SetRagdollActive(true);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(ragdoll.GetComponent<Collider>()->enabled()) << "the standing capsule makes room";
    ragdoll.rigidbodies()[1]->AddForce(Vector3(0, 0, -40), ForceMode::Impulse);  // a shove: it falls back

    float gap = 0;                               // the widest any joint came apart
    float outside = 0;                           // the furthest any hinge went past a limit, on impact
    for (int frame = 0; frame < 200; ++frame) {  // 4 s
        engine.Step();
        for (const Ref<Joint>& joint : ragdoll.joints()) {
            gap = std::max(gap, glm::length(joint->anchorPosition() - joint->connectedAnchorPosition()));
            if (const auto* hinge = dynamic_cast<const HingeJoint*>(joint.Get()))
                outside = std::max(
                    {outside, hinge->lowerLimit() - hinge->angle(), hinge->angle() - hinge->upperLimit()});
        }
    }
    EXPECT_LT(gap, 0.04f);
    // A limit acts once it is reached, so a limb slammed into the floor may pass it for a step
    // (at 50 steps a second, a forearm hitting at 15 rad/s turns 17 degrees in one); never more.
    EXPECT_LT(outside, 20.0f);
    // At rest, lying on the floor: every limb low, none under the floor, none moving.
    for (const Ref<Rigidbody>& limb : ragdoll.rigidbodies()) {
        SCOPED_TRACE(limb->gameObject().name());
        EXPECT_LT(limb->transform().position().y, 0.45f);
        EXPECT_GT(limb->transform().position().y, 0.0f);
        EXPECT_LT(glm::length(limb->velocity()), 0.1f);
    }
    for (const Ref<Joint>& joint : ragdoll.joints())
        if (const auto* hinge = dynamic_cast<const HingeJoint*>(joint.Get())) {
            EXPECT_GT(hinge->angle(), hinge->lowerLimit() - 2) << hinge->gameObject().name();
            EXPECT_LT(hinge->angle(), hinge->upperLimit() + 2) << hinge->gameObject().name();
        }

    // Back to kinematic: the figure stands in its rest pose, animated, and gravity leaves it be.
    ragdoll.SetRagdollActive(false);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(ragdoll.GetComponent<Collider>()->enabled());
    engine.RunFrames(50);
    EXPECT_NEAR(Bone(ragdoll, "Hips").position().y, 1.25f, 0.05f);
    EXPECT_NEAR(Bone(ragdoll, "Hips/UpperLeg.L/LowerLeg.L/Foot.L").position().y, 0.38f, 0.05f);
    for (const Ref<Rigidbody>& limb : ragdoll.rigidbodies()) EXPECT_TRUE(limb->isKinematic());
    for (const Ref<Collider>& limb : ragdoll.colliders()) EXPECT_FALSE(limb->enabled());
}

TEST_F(RagdollTest, DestroyedWhileLimpLeavesNothingBehind) {
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const std::size_t colliders = world.colliderCount();
    Ragdoll& ragdoll = MakeHuman(Vector3(0, 0.3f, 0));
    ragdoll.SetRagdollActive(true);
    engine.RunFrames(20);
    engine.Destroy(&ragdoll.gameObject());
    engine.RunFrames(5);
    EXPECT_EQ(world.rigidbodyCount(), 0u);
    EXPECT_EQ(world.connectedJointCount(), 0u);
    EXPECT_EQ(world.colliderCount(), colliders);
}

}  // namespace
}  // namespace nw
