#include "engine/render/CellVisibility.h"

#include <gtest/gtest.h>

namespace nw {
namespace {

// A 2 m high doorway between cells a and b in the wall x = wallX, from z0 to z1.
VisibilityCells::Portal Door(int a, int b, float wallX, float z0, float z1) {
    VisibilityCells::Portal door;
    door.a = a;
    door.b = b;
    door.corners = {Vector3(wallX, 0, z0), Vector3(wallX, 0, z1), Vector3(wallX, 2, z1),
                    Vector3(wallX, 2, z0)};
    return door;
}

// Two 4 x 4 m rooms side by side along +X, 3 m high, joined by a 1 m doorway in the wall at x = 4.
VisibilityCells TwoRooms() {
    VisibilityCells cells;
    cells.cells.push_back({{0, 0, 0}, {4, 3, 4}});
    cells.cells.push_back({{4, 0, 0}, {8, 3, 4}});
    cells.portals.push_back(Door(0, 1, 4, 1.5f, 2.5f));
    return cells;
}

Matrix4 ViewProjection(const Vector3& eye, const Vector3& target) {
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 50.0f) *
           glm::lookAtLH(eye, target, Vector3(0, 1, 0));
}

TEST(CellVisibilityTest, ARoomBeyondADoorShowsOnlyThroughIt) {
    const VisibilityCells cells = TwoRooms();
    const Matrix4 identity(1);
    const Vector3 eye(1, 1.5f, 2);
    CellVisibility v;
    v.Compute(cells, identity, eye, ViewProjection(eye, {6, 1.5f, 2}));
    ASSERT_TRUE(v.active());
    const Vector3 small(0.1f);
    const struct {
        const char* what;
        Vector3 centre;
        bool seen;
    } cases[] = {
        {"in the eye's room", {3, 1, 2.5f}, true},
        {"beyond the door, in line with it", {6, 1, 2}, true},
        {"beyond the door, behind the wall beside it", {7, 1, 0.3f}, false},
        {"in the doorway, in both rooms", {4, 1, 2}, true},
        {"outside every room", {12, 1, 2}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(v.MaySee(c.centre, small), c.seen) << c.what;
    EXPECT_TRUE(v.MaySee({4.5f, 1, 0.3f}, {0.6f, 0.1f, 0.1f})) << "a box through the wall is in no one room";

    // Turned away from the door, the next room is out of sight altogether.
    v.Compute(cells, identity, eye, ViewProjection(eye, {-3, 1.5f, 2}));
    EXPECT_FALSE(v.MaySee({6, 1, 2}, small));
    // From outside every room nothing is left out.
    const Vector3 outside(-3, 1.5f, 2);
    v.Compute(cells, identity, outside, ViewProjection(outside, {6, 1.5f, 2}));
    EXPECT_FALSE(v.active());
    EXPECT_TRUE(v.MaySee({7, 1, 0.3f}, small));
}

TEST(CellVisibilityTest, TheCellsFollowTheirSpaceAndAChainOfDoorsNarrowsTheView) {
    VisibilityCells cells = TwoRooms();
    // A third room beyond the second, its door off to the side of the first one's.
    cells.cells.push_back({{8, 0, 0}, {12, 3, 4}});
    cells.portals.push_back(Door(1, 2, 8, 0.1f, 0.6f));
    // The whole level turned a quarter round and moved: the same sight lines in world space.
    const Matrix4 toWorld = glm::translate(Matrix4(1), Vector3(20, 0, -5)) *
                            glm::rotate(Matrix4(1), glm::radians(90.0f), Vector3(0, 1, 0));
    const auto world = [&](const Vector3& p) { return Vector3(toWorld * Vector4(p, 1)); };
    const Vector3 eye = world({1, 1.5f, 2});
    CellVisibility v;
    v.Compute(cells, toWorld, eye, ViewProjection(eye, world({10, 1.5f, 2})));
    ASSERT_TRUE(v.active());
    EXPECT_TRUE(v.MaySee(world({6, 1, 2}), Vector3(0.1f)));
    EXPECT_FALSE(v.MaySee(world({7, 1, 0.3f}), Vector3(0.1f)));
    // The far door lies outside what the first door shows: the third room stays hidden.
    EXPECT_FALSE(v.MaySee(world({10, 1, 0.35f}), Vector3(0.1f)));
    // From just inside the middle room, in line with the far door, it shows.
    const Vector3 nearer = world({4.2f, 1.0f, 0.35f});
    v.Compute(cells, toWorld, nearer, ViewProjection(nearer, world({10, 1, 0.35f})));
    EXPECT_TRUE(v.MaySee(world({10, 1, 0.35f}), Vector3(0.1f)));
}

}  // namespace
}  // namespace nw
