#pragma once
// A scratch content folder with floor plans, an engine with the engine's content types, and a level
// object whose LevelBuilder builds a plan on demand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelBuilder.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::leveltest {

// Two rooms: a corridor x -1.5..1.5, z 0..12, and a room east of it (x 1.5..7.5, z 2..8) with a
// doorway in its west wall at z = 5 (1.2 x 2.1 m) and a window in its east wall at z = 5
// (1.2 m wide, sill 0.9, top 2.1). Walls are 0.2 m thick.
inline std::string TwoRoomPlan(bool doorway = true, bool window = true) {
    std::string openings =
        doorway ? R"({"room": "Room", "wall": "West", "at": 3, "width": 1.2, "height": 2.1})" : "";
    std::string windows =
        window ? R"({"room": "Room", "wall": "East", "at": 3, "width": 1.2, "sill": 0.9, "top": 2.1})" : "";
    return R"({
        // Comments are fine in a plan.
        "type": "FloorPlan",
        "rooms": [
            {"name": "Corridor", "x": [-1.5, 1.5], "z": [0, 12], "corridor": true},
            {"name": "Room", "x": [1.5, 7.5], "z": [2, 8]}
        ],
        "openings": [)" +
           openings + R"(],
        "windows": [)" +
           windows + R"(]
    })";
}

class LevelFixture {
public:
    explicit LevelFixture(const std::string& label) : folder_(label) {
        content::RegisterEngineTypes(types_);
        engine_.log.echoToStderr = false;
        engine_.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) problems_.emplace_back(message);
        });
    }

    test::ScratchContentFolder& folder() { return folder_; }
    Engine& engine() { return engine_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Writes levels/<name> and builds it on a fresh "Level" object; Build throws like LevelBuilder::Build.
    LevelBuilder& Build(const std::string& planText, const std::string& name = "plan.json") {
        folder_.Write("levels/" + name, planText);
        return BuildFile("levels/" + name);
    }
    // If Build throws, the end of the creation batch tries again in Awake, which logs and quits.
    LevelBuilder& BuildFile(const std::string& path) {
        if (!library_) library_ = std::make_unique<content::ContentLibrary>(engine_, root_, types_);
        Engine::CreationScope batch(engine_);
        GameObject& level = engine_.CreateGameObject("Level");
        auto& builder = level.AddComponent<LevelBuilder>();
        builder.plan = path;
        builder.Build();
        return builder;
    }
    // Reads plans from another content folder (the game's own).
    void UseContentRoot(const std::filesystem::path& root) { root_ = root; }

private:
    test::ScratchContentFolder folder_;
    std::filesystem::path root_ = folder_.root();
    content::TypeRegistry types_;
    Engine engine_;
    std::unique_ptr<content::ContentLibrary> library_;
    std::vector<std::string> problems_;
};

}  // namespace nw::leveltest
