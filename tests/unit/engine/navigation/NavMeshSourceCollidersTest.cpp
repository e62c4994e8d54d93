/*
 * Checks that the box colliders of a prop become obstacles in the baked mesh when its
 * NavMeshSource has fromColliders set. Each test places its props first and bakes afterwards,
 * because the mesh is made from what stands in the engine at that moment, and then probes points
 * on the floor.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

using navtest::AddFloor;

// A 2 x 1 m block standing on a 10 x 10 m floor at (5, 5), its collider on a child turned 90 degrees
// about the vertical, so it lies along z.
class PropBlocker : public ::testing::Test {
protected:
    GameObject& Prop(bool fromColliders, bool trigger = false) {
        GameObject& prop = engine.CreateGameObject("Bed");
        prop.transform().SetPosition({5, 0, 5});
        prop.AddComponent<NavMeshSource>().fromColliders = fromColliders;
        GameObject& frame = engine.CreateGameObject("Frame", &prop.transform());
        frame.transform().SetLocalRotation(math::Euler(0, 90, 0));
        // The box is 4 m long on its local x. The quarter turn lays it along z, so around (5, 5)
        // it covers x 4.5 to 5.5 and z 3 to 7.
        auto& box = frame.AddComponent<BoxCollider>();
        box.SetCenter({0, 0.5f, 0});
        box.SetSize({4, 1, 1});
        box.SetIsTrigger(trigger);
        return prop;
    }
    void Bake() {
        navtest::BakeLevel(
            engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 10, 10); }, 0.3f);
    }
    bool Walkable(Vector3 at) { return NavigationService::Of(engine).SamplePosition(at, 0.2f).has_value(); }

    Engine engine;
};

TEST_F(PropBlocker, APropMarkedAsASourceBlocksTheMeshWhereItsCollidersStand) {
    Prop(true);
    Bake();
    EXPECT_FALSE(Walkable({5, 0, 5}));
    // An unturned box would cover x 3 to 7 and z 4.5 to 5.5, so this result and the next would
    // swap.
    EXPECT_FALSE(Walkable({5, 0, 6.5f})) << "the collider is turned with its object";
    EXPECT_TRUE(Walkable({6.5f, 0, 5}));
    const NavMeshPath path = NavigationService::Of(engine).CalculatePath({3, 0, 5}, {7, 0, 5});
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u) << "the path goes round the bed";
}

TEST_F(PropBlocker, UnmarkedPropsAndTriggerVolumesLeaveTheMeshAlone) {
    Prop(false);
    Prop(true, /*trigger=*/true);
    Bake();
    EXPECT_TRUE(Walkable({5, 0, 5}));
}

}  // namespace
}  // namespace nw
