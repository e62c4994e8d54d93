// The ground floor as the chapter plays it: it builds quietly at its planned size, every doorway holds
// a door (the lift its lift doors), and every room can be walked to from the UGD bed the run starts by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

class Floor1PlanTest : public ::testing::Test {
protected:
    Floor1PlanTest() {
        fixture_.UseContentRoot(NIGHTWARD_CONTENT_DIR);
        level_ = &fixture_.BuildFile("levels/floor-1.json");
    }

    leveltest::LevelFixture fixture_{"level-floor-1"};
    LevelBuilder* level_ = nullptr;
};

TEST_F(Floor1PlanTest, BuildsQuietlyAtItsPlannedSize) {
    ASSERT_TRUE(level_->built());
    EXPECT_TRUE(fixture_.problems().empty()) << fixture_.problems().front();

    const FloorPlanLayout& layout = *level_->layout();
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const LayoutRoom& room : layout.rooms) {
        x0 = std::min(x0, room.x0);
        x1 = std::max(x1, room.x1);
        z0 = std::min(z0, room.z0);
        z1 = std::max(z1, room.z1);
    }
    EXPECT_NEAR(x1 - x0, 70, 2);
    EXPECT_NEAR(z1 - z0, 40, 3);
    const LayoutRoom& corridor = layout.rooms.front();
    ASSERT_EQ(corridor.name, "Corridor");
    EXPECT_NEAR(corridor.z1 - corridor.z0, 3, 1e-4f);
    EXPECT_NEAR(corridor.ceilingHeight, 3, 1e-4f);

    // Every doorway has its door, standing in it; the lift opening has the lift doors on its face.
    int doorways = 0;
    for (const LayoutOpening& opening : layout.openings) {
        if (opening.pointer.rfind("/openings/", 0) != 0) continue;  // a window
        ++doorways;
        const std::string doorName = opening.door ? opening.doorName : "LiftDoors";
        GameObject* door = fixture_.engine().Find(doorName);
        ASSERT_NE(door, nullptr) << opening.pointer << " has no door";
        const Vector3 at = door->transform().position();
        EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), opening.center), 0.1f) << doorName;
    }
    EXPECT_GE(doorways, 20);
}

TEST_F(Floor1PlanTest, EveryRoomIsWalkableFromTheUGDBed) {
    ASSERT_TRUE(level_->built());
    auto& surface = level_->gameObject().AddComponent<NavMeshSurface>();
    surface.agentRadius = 0.3f;
    surface.agentHeight = 1.8f;
    surface.cellSize = 0.1f;
    ASSERT_TRUE(surface.Bake());
    auto& nav = NavigationService::Of(fixture_.engine());

    // Where the run starts: beside the second bed of the UGD's west row.
    const Vector3 start(1.0f, 0, 27.4f);
    ASSERT_EQ(level_->RoomAt(start), "UGD");
    const struct {
        const char* room;
        Vector3 point;
    } targets[] = {
        {"Pharmacy", {14.5f, 0, 30}},       {"Reception", {24, 0, 30}},
        {"Lift Hall", {34, 0, 30}},         {"Lift", {34, 0, 41.2f}},
        {"Control Room", {42.5f, 0, 30}},   {"Head-Nurse Room", {53.5f, 0, 30}},
        {"Archive", {4.5f, 0, 10}},         {"Office", {13, 0, 10}},
        {"Ward A", {21.5f, 0, 10}},         {"Ward B", {30.5f, 0, 10}},
        {"Service Passage", {17, 0, 1.1f}}, {"Mortuary", {39.5f, 0, 10}},
        {"Generator Room", {48, 0, 10}},    {"Emergency Exit", {56, 0, 10}},
        {"VIP Hall", {61.5f, 0, 20}},       {"VIP Room 1", {66.5f, 0, 5}},
        {"VIP Room 6", {66.5f, 0, 35}},     {"Corridor", {59, 0, 20}},
    };
    for (const auto& t : targets) {
        EXPECT_EQ(level_->RoomAt(t.point), t.room);
        EXPECT_EQ(nav.CalculatePath(start, t.point).status, NavMeshPathStatus::Complete) << t.room;
    }

    // The service passage closes a loop: from the back of ward B to the back of the archive the way
    // runs behind the rooms, never out into the corridor.
    const NavMeshPath behind = nav.CalculatePath({30.5f, 0, 3.2f}, {4.5f, 0, 3.2f});
    ASSERT_EQ(behind.status, NavMeshPathStatus::Complete);
    EXPECT_TRUE(std::none_of(behind.corners.begin(), behind.corners.end(), [](const Vector3& corner) {
        return corner.z > 18.5f;
    })) << "the way behind the rooms is broken";
}

}  // namespace
}  // namespace nw
