// The navigation components as content files set them up: a room with a door whose obstacle holds an
// agent back until the door opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/RegisterNavigationTypes.h"

namespace nw {
namespace {

// The floor boxes form two rooms, x 0 to 10 and 14 to 24, joined by a corridor at z 4 to 6. The
// door's long side is its local x, so the 90 degree turn lays its 2.4 m across the 2 m corridor,
// from z 3.8 to 6.2.
constexpr const char* kScene = R"({"objects": [
    {"name": "Level", "components": [
        {"type": "NavMeshSource", "boxes": [
            {"center": [5, -0.1, 5], "size": [10, 0.2, 10]},
            {"center": [12, -0.1, 5], "size": [4, 0.2, 2]},
            {"center": [19, -0.1, 5], "size": [10, 0.2, 10]},
            {"center": [19, 0.5, 8], "size": [2, 1, 2], "area": "NotWalkable"}]},
        {"type": "NavMeshSurface", "agentRadius": 0.4, "tileSize": 32}]},
    {"name": "Door", "position": [12, 0, 5], "rotation": [0, 90, 0], "components": [
        {"type": "NavMeshObstacle", "center": [0, 1.1, 0], "size": [2.4, 2.2, 0.2]}]},
    {"name": "Nurse", "position": [5, 0, 5], "components": [
        {"type": "NavMeshAgent", "speed": 2.5, "stoppingDistance": 0.5, "radius": 0.4, "avoidancePriority": 7}]}
]})";

TEST(NavigationContentTest, ASceneFileSetsUpTheNavigation) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto root =
        std::filesystem::temp_directory_path() / ("nw-nav-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library reads it.
    std::ofstream(root / "scenes" / "door.json") << kScene;

    content::TypeRegistry types;
    RegisterNavigationTypes(types);
    Engine engine;
    {
        // The library lives only in this block, so it is gone before its directory is removed,
        // while the objects it built stay in the engine.
        content::ContentLibrary library(engine, root, types);
        library.BuildSceneFile("scenes/door.json");
    }
    std::filesystem::remove_all(root);

    auto* agent = engine.Find("Nurse")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed(), 2.5f);
    EXPECT_EQ(agent->avoidancePriority(), 7);
    auto* surface = engine.Find("Level")->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(surface->agentRadius, 0.4f);
    EXPECT_EQ(surface->tileSize, 32);

    engine.Step();  // the surface bakes on its first frame
    ASSERT_NE(surface->navMeshData(), nullptr);
    auto& nav = NavigationService::Of(engine);
    // The crate's top is at y = 1 and the floor lies 1 m below the probe, so within 0.5 m only
    // mesh on the crate itself could be found.
    EXPECT_FALSE(nav.SamplePosition({19, 1, 8}, 0.5f).has_value()) << "the crate carries no mesh";

    ASSERT_TRUE(agent->SetDestination({19, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    engine.RunFrames(60 * 4);
    EXPECT_LT(agent->transform().position().x, 11.5f);

    engine.Find("Door")->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    engine.RunFrames(60 * 6);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // The agent may halt its stopping distance short of the goal, so with 0.5 m set up to 0.8 m
    // may remain.
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance() + 0.3f);
}

}  // namespace
}  // namespace nw
