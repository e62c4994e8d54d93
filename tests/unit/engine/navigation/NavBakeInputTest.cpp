// Bake input the navigation mesh cannot use: refused in one warning that names the source and the
// reason, the previous mesh kept, never a hang, a crash or an overflowing tile count.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/detail/NavWorld.h"
#include "tests/unit/engine/navigation/NavTestLevel.h"

namespace nw {
namespace {

using navtest::AddFloor;

struct BadBake {
    const char* label;
    std::function<void(Engine&)> build;  // adds sources besides a good 10 x 10 m floor
    std::vector<std::string> said;       // parts of the warning
};

TEST(NavBakeInputTest, GeometryTheBakeCannotUseIsRefusedWithAReason) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const auto source = [](Engine& e, const char* name) -> NavMeshSource& {
        return e.CreateGameObject(name).AddComponent<NavMeshSource>();
    };
    const BadBake cases[] = {
        {"far on both axes",
         [&](Engine& e) { AddFloor(source(e, "Far"), 1e6f, 1e6f, 1e6f + 10, 1e6f + 10); },
         {"NavMeshSource on Far", "box 0", "10000 m"}},
        {"far below",
         [&](Engine& e) {
             source(e, "Pit").AddBox({0, -50000, 0}, {1, 1, 1});
         },
         {"NavMeshSource on Pit", "box 0", "10000 m"}},
        {"not a number",
         [&](Engine& e) {
             const Vector3 v[] = {{0, 0, 0}, {kNaN, 0, 1}, {1, 0, 0}};
             const int i[] = {0, 1, 2};
             source(e, "Broken").AddTriangles(v, i);
         },
         {"NavMeshSource on Broken", "vertex 1", "not a finite"}},
        {"more tiles than the mesh can number",
         [&](Engine& e) { AddFloor(source(e, "Annex"), 9000, 9000, 9010, 9010); },
         {"tiles", "more than 4096"}},
        {"too many triangles",
         [&](Engine& e) {
             const Vector3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
             const std::vector<int> i(3 * 300000, 0);
             source(e, "Heap").AddTriangles(v, i);
         },
         {"triangles", "more than 262144"}},
    };
    for (const BadBake& c : cases) {
        Engine engine;
        engine.log.echoToStderr = false;
        std::vector<std::string> warnings;
        engine.log.Subscribe([&](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
        GameObject& level = engine.CreateGameObject("Level");
        AddFloor(level.AddComponent<NavMeshSource>(), 0, 0, 10, 10);
        NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface.Bake()) << c.label;
        c.build(engine);
        EXPECT_FALSE(surface.Bake()) << c.label;
        ASSERT_NE(surface.navMeshData(), nullptr) << c.label << ": the previous mesh stays";
        EXPECT_TRUE(NavigationService::Of(engine).SamplePosition({5, 0, 5}, 0.5f).has_value()) << c.label;
        ASSERT_EQ(warnings.size(), 1u) << c.label;
        EXPECT_NE(warnings[0].find("NavMeshSurface on Level baked nothing"), std::string::npos)
            << warnings[0];
        for (const std::string& part : c.said)
            EXPECT_NE(warnings[0].find(part), std::string::npos) << c.label << ": " << warnings[0];
        EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    }
}

// The tile cache visits every tile cell an obstacle's box covers: a box kilometres wide took it
// hours. One the cache cannot take carves nothing and says so once; the mesh stays as it was.
TEST(NavBakeInputTest, ObstaclesTheCacheCannotTakeDoNotCarve) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        Vector3 center, size;
        const char* said;
    };
    const Case cases[] = {
        {"huge", {5, 1, 5}, {1e7f, 2, 1e7f}, "more than 100 m along a side"},
        {"not a number", {kNaN, 1, 5}, {1, 2, 1}, "not a finite point"},
        {"far away", {1e9f, 1, 1e9f}, {1, 2, 1}, "more than 10000 m from the origin"},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.log.echoToStderr = false;
        std::vector<std::string> warnings;
        engine.log.Subscribe([&](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
        navtest::BakeLevel(engine, [](NavMeshSource& s) { AddFloor(s, 0, 0, 10, 10); });
        auto& obstacle = engine.CreateGameObject("Crate").AddComponent<NavMeshObstacle>();
        obstacle.SetCenter(c.center);
        obstacle.SetSize(c.size);
        auto& nav = NavigationService::Of(engine);
        for (int frame = 0; frame < 3; ++frame) engine.Step();
        EXPECT_EQ(nav.CalculatePath({1, 0, 1}, {9, 0, 9}).status, NavMeshPathStatus::Complete) << c.label;
        ASSERT_EQ(warnings.size(), 1u) << c.label;
        EXPECT_NE(warnings[0].find("NavMeshObstacle on Crate does not carve: "), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.said), std::string::npos) << c.label << ": " << warnings[0];
        // Put right, it carves.
        obstacle.SetCenter({5, 1, 5});
        obstacle.SetSize({20, 2, 1});
        engine.Step();
        EXPECT_EQ(nav.CalculatePath({1, 0, 1}, {9, 0, 9}).status, NavMeshPathStatus::Partial) << c.label;
    }
}

// The bake defends itself too: a grid too wide for its tile numbers is refused, not counted past
// the range of an int.
TEST(NavBakeInputTest, TheBakeRefusesAGridBeyondItsTileNumbers) {
    detail::NavGeometry geometry;
    geometry.vertices = {0, 0, 0, 1e6f, 0, 1e6f, 1e6f, 0, 0};
    geometry.indices = {0, 1, 2};
    geometry.areas = {NavMeshArea::Walkable};
    std::string error;
    EXPECT_EQ(detail::NavWorld::Build(NavMeshBuildSettings{}, geometry, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nw
