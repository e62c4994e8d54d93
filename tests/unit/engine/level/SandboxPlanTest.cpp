// The game's own sandbox wing: it loads and builds quietly, the corridor runs north from the
// viewer's start, and every room is reachable on the navigation mesh through its door.
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

TEST(SandboxPlanTest, BuildsWithoutAWordAndEveryRoomIsReachable) {
    leveltest::LevelFixture fixture("level-sandbox");
    fixture.UseContentRoot(NIGHTWARD_CONTENT_DIR);
    LevelBuilder& level = fixture.BuildFile("levels/sandbox.json");
    ASSERT_TRUE(level.built());
    EXPECT_TRUE(fixture.problems().empty()) << fixture.problems().front();

    const FloorPlanLayout& layout = *level.layout();
    for (const char* room : {"Corridor", "UGD", "Office", "Locker Room", "Store Room"})
        EXPECT_TRUE(level.RoomObject(room)) << room;
    EXPECT_EQ(level.RoomAt({0, 1.62f, 1}), "Corridor") << "the viewer starts in the corridor";
    const LayoutRoom& corridor = layout.rooms[0];
    EXPECT_NEAR(corridor.x1 - corridor.x0, 3, 1e-4f);
    EXPECT_GE(corridor.z1 - corridor.z0, 24);
    EXPECT_LE(corridor.z1 - corridor.z0, 30);

    // Doors stand in their openings facing the room they were written for (the corridor), so their
    // leaves swing into the rooms; props are placed and named by the plan.
    GameObject* door = fixture.engine().Find("UGDDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_LT(glm::distance(door->transform().position(), Vector3(1.5f, 0, 5)), 1e-4f);
    EXPECT_GT(glm::dot(door->transform().forward(), -math::Right), 0.999f);
    GameObject* bed = fixture.engine().Find("UGDBed2");
    ASSERT_NE(bed, nullptr);
    EXPECT_LT(glm::distance(bed->transform().position(), Vector3(8.3f, 0, 5)), 1e-4f);
    EXPECT_EQ(level.RoomAt(bed->transform().position()), "UGD");

    // Looking north from the start the corridor stays clear for 20 m.
    auto& physics = PhysicsWorld::Of(fixture.engine());
    const auto ahead = physics.Raycast({0, 1.62f, 1}, math::Forward, 20,
                                       physics::LayerBit(LayerMask::NameToLayer("Environment")));
    EXPECT_FALSE(ahead.has_value());

    // The wing's own surfaces take few draw calls.
    std::size_t surfaces = 0;
    for (const LayoutRoom& room : layout.rooms)
        surfaces += level.RoomObject(room.name)->GetComponentsInChildren<MeshRenderer>().size();
    EXPECT_LE(surfaces, 40u);

    auto& surface = level.gameObject().AddComponent<NavMeshSurface>();
    surface.agentRadius = 0.3f;
    surface.agentHeight = 1.8f;
    surface.cellSize = 0.1f;
    ASSERT_TRUE(surface.Bake());
    auto& nav = NavigationService::Of(fixture.engine());
    const struct {
        const char* room;
        Vector3 point;
    } targets[] = {{"UGD", {5, 0, 3.5f}},
                   {"Office", {3, 0, 12}},
                   {"Locker Room", {-3.5f, 0, 6}},
                   {"Store Room", {-3.5f, 0, 9.5f}},
                   {"Corridor", {0, 0, 26}}};
    for (const auto& t : targets) {
        EXPECT_EQ(level.RoomAt(t.point), t.room);
        EXPECT_EQ(nav.CalculatePath({0, 0, 1}, t.point).status, NavMeshPathStatus::Complete) << t.room;
    }
}

TEST(SandboxPlanTest, TheContentCheckerPassesTheLevelsAndTheLevelTestScene) {
    content::TypeRegistry types;
    content::RegisterEngineTypes(types);
    for (const content::ContentError& e : content::CheckContent(NIGHTWARD_CONTENT_DIR, types)) {
        const bool mine =
            e.file().rfind("content/levels/", 0) == 0 || e.file() == "content/scenes/level-test.json";
        EXPECT_FALSE(mine) << e.what();
    }
}

}  // namespace
}  // namespace nw
