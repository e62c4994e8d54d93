// Bad floor plans: each is refused with the plan's file, the JSON pointer of the culprit and a reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

struct BadPlan {
    const char* label;
    std::string rooms;  // the "rooms" array's items
    std::string rest;   // further top-level keys, with a leading comma
    const char* pointer;
    const char* reason;  // part of the reason
};

const char* kTwoRooms =
    R"({"name": "A", "x": [0, 4], "z": [0, 10]}, {"name": "B", "x": [4, 10], "z": [2, 6]})";

std::string PlanText(const BadPlan& c) {
    return R"({"type": "FloorPlan", "rooms": [)" + c.rooms + "]" + c.rest + "}";
}

class FloorPlanErrorTest : public ::testing::TestWithParam<BadPlan> {};

TEST_P(FloorPlanErrorTest, IsAContentErrorWithFileAndPointer) {
    const BadPlan& c = GetParam();
    leveltest::LevelFixture fixture("level-errors");
    try {
        fixture.Build(PlanText(c), "bad.json");
        FAIL() << "the plan was accepted";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.file(), "content/levels/bad.json");
        EXPECT_EQ(e.pointer(), c.pointer) << e.what();
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
    // At creation the same error is logged and the engine asked to quit instead of running half-built.
    EXPECT_TRUE(fixture.engine().quitRequested());
    EXPECT_EQ(fixture.engine().exitCode(), 1);
    EXPECT_NE(fixture.engine().quitReason().find(c.pointer), std::string::npos);
    EXPECT_TRUE(fixture.engine().Find("Level")->transform().children().empty()) << "nothing half-built";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloorPlanErrorTest,
    ::testing::Values(
        BadPlan{"UnknownKey", R"({"name": "A", "x": [0, 4], "z": [0, 4], "colour": [1, 0, 0]})", "",
                "/rooms/0/colour", "unknown field \"colour\" of PlanRoom"},
        BadPlan{"UnknownTopLevelKey", kTwoRooms, R"(, "door": [])", "/door", "unknown field \"door\""},
        BadPlan{"NoRooms", "", "", "/rooms", "at least one room"},
        BadPlan{"NegativeSize", R"({"name": "A", "x": [4, 0], "z": [0, 4]})", "", "/rooms/0/x",
                "negative or zero size"},
        BadPlan{"ThinnerThanItsWalls", R"({"name": "A", "x": [0, 4], "z": [0, 0.15]})", "", "/rooms/0/z",
                "too narrow"},
        BadPlan{"DuplicateName",
                R"({"name": "A", "x": [0, 4], "z": [0, 4]}, {"name": "A", "x": [4, 8], "z": [0, 4]})", "",
                "/rooms/1/name", "already used by /rooms/0"},
        BadPlan{"Overlap",
                R"({"name": "A", "x": [0, 4], "z": [0, 4]}, {"name": "B", "x": [3, 8], "z": [1, 2]})", "",
                "/rooms/1", "overlaps room \"A\""},
        BadPlan{"NegativeWallThickness", kTwoRooms, R"(, "wallThickness": -0.2)", "/wallThickness",
                "more than 0"},
        BadPlan{"BadGlossiness", kTwoRooms, R"(, "surfaces": {"floor": {"glossiness": 2}})",
                "/surfaces/floor/glossiness", "0..1"},
        BadPlan{"UnknownRoom", kTwoRooms, R"(, "openings": [{"room": "C", "wall": "East", "at": 2}])",
                "/openings/0/room", "no room is named \"C\""},
        BadPlan{"UnknownWall", kTwoRooms, R"(, "openings": [{"room": "A", "wall": "Up", "at": 2}])",
                "/openings/0/wall", "unknown PlanWall member \"Up\""},
        BadPlan{"NotOnAnyWall", kTwoRooms, R"(, "openings": [{"room": "A", "wall": "East", "at": 11}])",
                "/openings/0/at", "not on any wall"},
        BadPlan{"WiderThanItsWall", kTwoRooms,
                R"(, "openings": [{"room": "B", "wall": "West", "at": 2, "width": 3.9}])",
                "/openings/0/width", "wider than its wall"},
        // A's east wall is shared with B from z 2 to 6 and open to the outside elsewhere.
        BadPlan{"AcrossTwoWalls", kTwoRooms,
                R"(, "openings": [{"room": "A", "wall": "East", "at": 2.2, "width": 1}])", "/openings/0/at",
                "runs past the end of its wall"},
        BadPlan{"NegativeWidth", kTwoRooms,
                R"(, "openings": [{"room": "A", "wall": "East", "at": 4, "width": -1}])", "/openings/0/width",
                "negative or zero size"},
        BadPlan{"HigherThanTheCeiling", kTwoRooms,
                R"(, "openings": [{"room": "A", "wall": "East", "at": 4, "height": 3.2}])",
                "/openings/0/height", "higher than the ceiling"},
        BadPlan{
            "OverlappingOpenings", kTwoRooms,
            R"(, "openings": [{"room": "A", "wall": "East", "at": 4}, {"room": "B", "wall": "West", "at": 2.5}])",
            "/openings/1", "overlaps /openings/0"},
        BadPlan{"WindowTopUnderSill", kTwoRooms,
                R"(, "windows": [{"room": "A", "wall": "West", "at": 5, "sill": 1.5, "top": 1.2}])",
                "/windows/0/top", "above the sill"},
        BadPlan{"WindowNegativeSill", kTwoRooms,
                R"(, "windows": [{"room": "A", "wall": "West", "at": 5, "sill": -1}])", "/windows/0/sill",
                "0 or more"},
        BadPlan{
            "MissingDoorTemplate", kTwoRooms,
            R"(, "openings": [{"room": "A", "wall": "East", "at": 4, "door": "templates/furniture/nope.json"}])",
            "/openings/0/door", "template file not found: templates/furniture/nope.json"},
        BadPlan{"MissingPropTemplate", kTwoRooms, R"(, "props": [{"template": "templates/nope.json"}])",
                "/props/0/template", "template file not found"}),
    [](const ::testing::TestParamInfo<BadPlan>& param) { return std::string(param.param.label); });

TEST(FloorPlanCheckTest, TheContentCheckerLaysOutPlans) {
    test::ScratchContentFolder folder("level-check");
    folder.Write("levels/good.json", leveltest::TwoRoomPlan());
    folder.Write("levels/wing/overlap.json", R"({"type": "FloorPlan", "rooms": [
        {"name": "A", "x": [0, 4], "z": [0, 4]}, {"name": "B", "x": [3, 8], "z": [1, 2]}]})");
    content::TypeRegistry types;
    content::RegisterEngineTypes(types);
    const auto errors = content::CheckContent(folder.root(), types);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file(), "content/levels/wing/overlap.json");
    EXPECT_EQ(errors[0].pointer(), "/rooms/1");
}

}  // namespace
}  // namespace nw
