/*
 * Writes JSON templates to a temporary directory, instantiates them through a ContentLibrary and
 * checks that the physics components carry the values given. One test covers colliders and bodies,
 * the other joints and how they name the body they connect to. Both look beyond the fields as
 * well: a ray has to meet the loaded box, and the loaded joints have to be connected.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "tests/unit/engine/physics/PhysicsTestHelpers.h"

namespace nw {
namespace {

using namespace physics_test;

// Built on first use and shared by both tests, so the physics types are registered once per
// process.
const content::TypeRegistry& PhysicsTypes() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        RegisterPhysicsTypes(*t);
        return t;
    }();
    return *types;
}

TEST(PhysicsContentTest, TemplatesSetColliderAndBodyFields) {
    // The process id keeps test runs in parallel processes out of each other's directory, and the
    // differing prefixes do the same for the two tests here.
    const auto root = std::filesystem::temp_directory_path() / ("nw-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library reads the file.
    std::ofstream(root / "templates" / "crate.json") << R"({"object": {
        "name": "Crate", "layer": 9,
        "components": [
            {"type": "BoxCollider", "size": [1, 0.5, 1], "center": [0, 0.25, 0]},
            {"type": "Rigidbody", "mass": 5, "collisionDetectionMode": "ContinuousSpeculative", "drag": 0.5},
            {"type": "SphereCollider", "radius": 2, "isTrigger": true}
        ],
        "children": [
            {"name": "Ramp", "components": [
                {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
                 "indices": [0, 1, 2]}]},
            {"name": "Guard", "components": [{"type": "CharacterBody", "radius": 0.4, "height": 1.8,
                                               "slopeLimit": 30, "stepOffset": 0.2,
                                               "detectCollisions": false}]}
        ]}})";
    {
        // The inner scope destroys the library and the engine before the directory they loaded
        // from is removed.
        Engine engine;
        content::ContentLibrary library(engine, root, PhysicsTypes());
        GameObject& crate =
            engine.Instantiate(*library.Template("templates/crate.json"), nullptr, Vector3(0, 3, 0));
        auto* box = crate.GetComponent<BoxCollider>();
        auto* body = crate.GetComponent<Rigidbody>();
        auto* sphere = crate.GetComponent<SphereCollider>();
        ASSERT_TRUE(box && body && sphere);
        EXPECT_EQ(box->size(), Vector3(1, 0.5f, 1));
        EXPECT_EQ(box->center(), Vector3(0, 0.25f, 0));
        EXPECT_EQ(body->mass(), 5);
        EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
        EXPECT_EQ(body->drag(), 0.5f);
        EXPECT_TRUE(sphere->isTrigger());
        EXPECT_EQ(sphere->radius(), 2);
        EXPECT_EQ(crate.transform().Find("Ramp")->gameObject().GetComponent<MeshCollider>()->indices().size(),
                  3u);
        auto* guard = crate.transform().Find("Guard")->gameObject().GetComponent<CharacterBody>();
        ASSERT_TRUE(guard);
        EXPECT_EQ(guard->radius(), 0.4f);
        EXPECT_EQ(guard->slopeLimit(), 30);
        EXPECT_EQ(guard->stepOffset(), 0.2f);
        EXPECT_FALSE(guard->detectCollisions());
        // Box, sphere, mesh and character make four. The character counts although its
        // detectCollisions is false, and the Rigidbody is not a collider.
        EXPECT_EQ(PhysicsWorld::Of(engine).colliderCount(), 4u);
        // The box gives the body its shape where the template put it.
        const auto hit = PhysicsWorld::Of(engine).Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 20,
                                                          physics::LayerBit(9), QueryTriggers::Ignore);
        // The crate stands at y 3, and its box is centred 0.25 higher with a half height of 0.25,
        // so the top is at 3.5. Triggers are ignored because the sphere of radius 2 around the
        // crate would otherwise be met first, at y 5.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.Get(), box);
        EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
    }
    std::filesystem::remove_all(root);
}

TEST(PhysicsContentTest, JointsNameTheirConnectedBodyAndLimits) {
    const auto root = std::filesystem::temp_directory_path() / ("nw-joints-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // Lower hangs 0.3 below Upper and has its anchor 0.01 above its own origin, which is -0.29 in
    // Upper's space. The connected anchor has the same value, so the hinge starts without a gap.
    std::ofstream(root / "templates" / "arm.json") << R"({"object": {
        "name": "Arm", "components": [{"type": "Rigidbody", "isKinematic": true}],
        "children": [
            {"name": "Upper", "components": [
                {"type": "Rigidbody"},
                {"type": "ConeTwistJoint", "connectedBody": ".", "axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                 "swingSpan1": 60, "swingSpan2": 40, "twistSpan": 15}],
             "children": [{"name": "Lower", "position": [0, -0.3, 0], "components": [
                {"type": "Rigidbody"},
                {"type": "HingeJoint", "connectedBody": "Upper", "anchor": [0, 0.01, 0],
                 "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, -0.29, 0],
                 "lowerLimit": -120, "upperLimit": 5}]}]}
        ]}})";
    {
        Engine engine;
        content::ContentLibrary library(engine, root, PhysicsTypes());
        GameObject& arm = engine.Instantiate(*library.Template("templates/arm.json"));
        auto* cone = arm.transform().Find("Upper")->gameObject().GetComponent<ConeTwistJoint>();
        auto* hinge = arm.transform().Find("Upper/Lower")->gameObject().GetComponent<HingeJoint>();
        ASSERT_TRUE(cone && hinge);
        // The path "." in the template stands for the root object, Arm, and not for Upper, which
        // holds the joint.
        EXPECT_EQ(cone->connectedBody().Get(), arm.GetComponent<Rigidbody>());
        EXPECT_EQ(cone->swingAxis(), Vector3(1, 0, 0));
        EXPECT_EQ(cone->swingSpan1(), 60);
        EXPECT_EQ(cone->swingSpan2(), 40);
        EXPECT_EQ(cone->twistSpan(), 15);
        EXPECT_EQ(hinge->lowerLimit(), -120);
        EXPECT_EQ(hinge->upperLimit(), 5);
        EXPECT_EQ(hinge->connectedAnchor(), Vector3(0, -0.29f, 0)) << "given, not taken from the pose";
        // No frame has run since Instantiate, so both joints must have connected while the
        // template was being built.
        EXPECT_TRUE(cone->isConnected());
        EXPECT_TRUE(hinge->isConnected());
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace nw
