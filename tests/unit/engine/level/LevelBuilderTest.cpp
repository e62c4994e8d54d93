// What a built plan is to the player: walls that enclose rooms and have holes where the plan has
// openings, a navigation mesh through the doorways only, and surfaces facing into the rooms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/LayerMask.h"
#include "engine/level/LevelGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

using leveltest::LevelFixture;
using leveltest::TwoRoomPlan;

constexpr float kHalfWall = 0.1f;

// Where a horizontal ray from inside the room (x 1.5..7.5, z 2..8) meets its walls, and whether it
// goes through the doorway (west, z 4.4..5.6, up to 2.1) or the window (east, same span, 0.9..2.1).
// A ray that enters a hole but would graze its side is neither.
enum class Way { Closed, Open, Grazing };
struct Exit {
    float distance;  // to the room's inner wall face
    Way way;
};
Exit ExitOf(const Vector3& from, const Vector3& dir) {
    const auto through = [&](float inset) {
        const float x0 = 1.5f + inset, x1 = 7.5f - inset, z0 = 2 + inset, z1 = 8 - inset;
        float t = 1e9f;
        int side = -1;  // 0 west, 1 east, 2 south, 3 north
        const auto consider = [&](float d, int s) {
            if (d > 0 && d < t) t = d, side = s;
        };
        if (dir.x < 0) consider((x0 - from.x) / dir.x, 0);
        if (dir.x > 0) consider((x1 - from.x) / dir.x, 1);
        if (dir.z < 0) consider((z0 - from.z) / dir.z, 2);
        if (dir.z > 0) consider((z1 - from.z) / dir.z, 3);
        const Vector3 p = from + dir * t;
        const bool inSpan = p.z > 4.4f && p.z < 5.6f;
        bool open = false;
        if (side == 0) open = inSpan && p.y < 2.1f;
        if (side == 1) open = inSpan && p.y > 0.9f && p.y < 2.1f;
        return std::pair(t, open);
    };
    const auto [inner, innerOpen] = through(kHalfWall);
    const bool outerOpen = through(-kHalfWall).second;
    return {inner, !innerOpen ? Way::Closed : outerOpen ? Way::Open : Way::Grazing};
}

TEST(LevelBuilderTest, RoomsAreEnclosedExceptWhereThePlanOpensThem) {
    LevelFixture fixture("level-enclosed");
    fixture.Build(TwoRoomPlan());
    auto& physics = PhysicsWorld::Of(fixture.engine());
    const std::uint32_t environment = physics::LayerBit(LayerMask::NameToLayer("Environment"));
    ASSERT_EQ(LayerMask::NameToLayer("Environment"), 8);

    int open = 0, closed = 0;
    for (float y : {0.5f, 1.5f, 2.5f}) {
        for (const Vector3 from : {Vector3(4.5f, y, 5), Vector3(3, y, 3.2f), Vector3(6.5f, y, 6.5f)}) {
            for (int i = 0; i < 64; ++i) {
                const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 64;
                const Vector3 dir(std::cos(a), 0, std::sin(a));
                const Exit exit = ExitOf(from, dir);
                const auto hit = physics.Raycast(from, dir, 100);
                SCOPED_TRACE(testing::Message()
                             << "from " << from.x << "," << from.y << "," << from.z << " angle " << i);
                if (exit.way == Way::Grazing) continue;
                if (exit.way == Way::Open) {
                    ++open;
                    if (hit) {
                        EXPECT_GT(hit->distance, exit.distance + 2 * kHalfWall + 0.05f);
                    }
                } else {
                    ++closed;
                    ASSERT_TRUE(hit.has_value());
                    EXPECT_NEAR(hit->distance, exit.distance, 0.02f);
                    EXPECT_EQ(hit->gameObject->layer(), 8);
                    // Nothing else but level geometry is hit, so the mask makes no difference.
                    EXPECT_TRUE(physics.Raycast(from, dir, 100, environment).has_value());
                }
            }
        }
    }
    EXPECT_GT(open, 10) << "some rays leave through the doorway and the window";
    EXPECT_GT(closed, 300);

    // Floor and ceiling close the room from below and above.
    const auto down = physics.Raycast({4.5f, 1, 5}, -math::Up, 10);
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->point.y, 0, 1e-3f);
    const auto up = physics.Raycast({4.5f, 1, 5}, math::Up, 10);
    ASSERT_TRUE(up.has_value());
    EXPECT_NEAR(up->point.y, 3, 1e-3f);
}

TEST(LevelBuilderTest, AWindowBlocksBelowItsSillAndAboveItsTop) {
    LevelFixture fixture("level-window");
    fixture.Build(TwoRoomPlan(false, true));
    auto& physics = PhysicsWorld::Of(fixture.engine());
    struct Case {
        float y;
        bool blocked;
    };
    for (const Case c :
         {Case{0.4f, true}, Case{0.95f, false}, Case{1.5f, false}, Case{2.05f, false}, Case{2.3f, true}}) {
        const auto hit = physics.Raycast({4.5f, c.y, 5}, math::Right, 20);
        EXPECT_EQ(hit.has_value(), c.blocked) << "at height " << c.y;
        if (hit) {
            EXPECT_NEAR(hit->point.x, 7.4f, 0.01f);
        }
    }
    // From outside the same.
    EXPECT_FALSE(physics.Raycast({12, 1.5f, 5}, -math::Right, 4.6f).has_value());
    EXPECT_TRUE(physics.Raycast({12, 0.5f, 5}, -math::Right, 4.6f).has_value());
}

NavMeshPathStatus PathStatus(bool doorway, bool window, std::vector<Vector3>* corners = nullptr) {
    LevelFixture fixture("level-nav");
    LevelBuilder& level = fixture.Build(TwoRoomPlan(doorway, window));
    auto& surface = level.gameObject().AddComponent<NavMeshSurface>();
    // Cells of 0.1 m keep a doorway of 1.2 m open to agents of radius 0.3; the lintel at 2.1 m needs
    // agents lower than 2 m.
    surface.agentRadius = 0.3f;
    surface.agentHeight = 1.8f;
    surface.cellSize = 0.1f;
    EXPECT_TRUE(surface.Bake());
    const NavMeshPath path =
        NavigationService::Of(fixture.engine()).CalculatePath({5.5f, 0, 3.5f}, {0, 0, 10});
    if (corners) *corners = path.corners;
    return path.status;
}

TEST(LevelBuilderTest, TheNavigationMeshRunsThroughDoorwaysAndNotThroughWalls) {
    std::vector<Vector3> corners;
    EXPECT_EQ(PathStatus(true, true, &corners), NavMeshPathStatus::Complete);
    bool throughDoorway = false;
    for (const Vector3& c : corners)
        throughDoorway |= std::fabs(c.x - 1.5f) < 0.6f && c.z > 4.4f && c.z < 5.6f;
    EXPECT_TRUE(throughDoorway) << "the path turns at the doorway";
    EXPECT_NE(PathStatus(false, true), NavMeshPathStatus::Complete) << "not through the wall or the window";
}

// Front faces look out of the solid they cover: just behind a face is a wall, slab or parapet, just
// in front of it is air. That checks placement, winding and normals together.
TEST(LevelBuilderTest, SurfacesFaceIntoTheRoomsWithWorldMetreTextureCoordinates) {
    LevelFixture fixture("level-faces");
    LevelBuilder& level = fixture.Build(TwoRoomPlan());
    const LevelGeometry geometry = BuildLevelGeometry(*level.layout());
    const auto solid = [&](const Vector3& p) {
        for (const LevelBox& b : geometry.boxes) {
            const Vector3 d = glm::abs(p - b.center) - b.size * 0.5f;
            if (d.x < 0 && d.y < 0 && d.z < 0) return true;
        }
        return false;
    };
    const auto renderers = level.gameObject().GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    EXPECT_LE(renderers.size(), 16u) << "pieces are merged per room and surface";
    int checked = 0;
    for (MeshRenderer* r : renderers) {
        const auto mesh = r->mesh();
        ASSERT_NE(mesh, nullptr);
        const std::string& name = r->gameObject().name();
        if (name.rfind("Glass", 0) == 0 || name.rfind("Frame", 0) == 0) continue;
        const float size = r->worldTextureSize();
        ASSERT_GT(size, 0) << name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& uv = mesh->uv();
        const auto& tri = mesh->triangles();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(uv.size(), v.size());
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            const Vector3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            const Vector3 normal = n[tri[i]];
            const Vector3 winding = glm::normalize(glm::cross(b - a, c - a));
            ASSERT_GT(glm::dot(winding, normal), 0.999f) << name;
            const Vector3 centre = (a + b + c) / 3.0f;
            EXPECT_TRUE(solid(centre - normal * 0.05f))
                << name << " at " << centre.x << "," << centre.y << "," << centre.z;
            EXPECT_FALSE(solid(centre + normal * 0.05f))
                << name << " at " << centre.x << "," << centre.y << "," << centre.z;
            ++checked;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector2 expected = std::fabs(n[i].y) > 0.5f   ? Vector2(v[i].x, v[i].z)
                                     : std::fabs(n[i].x) > 0.5f ? Vector2(v[i].z, v[i].y)
                                                                : Vector2(v[i].x, v[i].y);
            ASSERT_NEAR(uv[i].x, expected.x / size, 1e-4f) << name;
            ASSERT_NEAR(uv[i].y, expected.y / size, 1e-4f) << name;
        }
    }
    EXPECT_GT(checked, 50);

    // The 12 m corridor is cut in two along its length, so a lamp lights only the pieces near it.
    int corridorFloors = 0;
    for (MeshRenderer* r : level.RoomObject("Corridor")->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_LE(r->mesh()->bounds().size().z, 6.2f) << r->gameObject().name();
        corridorFloors += r->gameObject().name().rfind("Floor", 0) == 0;
    }
    EXPECT_EQ(corridorFloors, 2);
    EXPECT_EQ(level.RoomAt({4, 1.6f, 5}), "Room");
    EXPECT_EQ(level.RoomAt({0, 1.6f, 11}), "Corridor");
    EXPECT_EQ(level.RoomAt({20, 0, 20}), "");
    ASSERT_TRUE(level.RoomObject("Room"));
    EXPECT_EQ(level.RoomObject("Room")->layer(), 8);
}

}  // namespace
}  // namespace nw
