// Bad floor plans: each is refused with the plan's file, the JSON pointer of the culprit and a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/level/FloorPlanLayout.h"
#include "engine/level/LevelGeometry.h"
#include "tests/unit/engine/level/LevelTestSupport.h"

namespace nw {
namespace {

// One broken plan and the error it must give. The text parts are strings because some are
// generated with thousands of items.
struct BadPlan {
    // Becomes the test's name, so it must be unique and made of letters, digits or underscores.
    const char* label;
    std::string rooms;  // the "rooms" array's items
    std::string rest;   // further top-level keys, with a leading comma
    // Compared in full, unlike the reason, so it has to name the exact item and field.
    const char* pointer;
    const char* reason;  // part of the reason
};

// A valid pair that touches along x = 4, where B's west side covers z 2 to 6 of A's longer east
// side. Cases that use it put their fault in the rest of the plan.
const char* kTwoRooms =
    R"({"name": "A", "x": [0, 4], "z": [0, 10]}, {"name": "B", "x": [4, 10], "z": [2, 6]})";

// `count` JSON array items, item(i) each.
std::string Repeated(int count, const std::function<std::string(int)>& item) {
    std::string out;
    // The separator goes before every item but the first, as JSON allows no trailing comma: three
    // items "a" give "a, a, a", and a count of 0 gives an empty string.
    for (int i = 0; i < count; ++i) out += (i > 0 ? ", " : "") + item(i);
    return out;
}
// For identical items. A string literal cannot be called, so it picks this overload, while a
// lambda picks the one above.
std::string Repeated(int count, const std::string& item) {
    return Repeated(count, [&](int) { return item; });
}
// A row of rooms along x, each `width` across and `length` long.
std::string RoomRow(int count, int width, int length) {
    // Each room starts where the one before ends, so neighbours touch without overlapping and the
    // row trips no check but the one meant. With a width of 10, room 3 is named "3" and runs from
    // x 30 to 40.
    return Repeated(count, [=](int i) {
        // The quote that closes the name is the first character of the second raw string, so the
        // pieces have to be changed together.
        return R"({"name": "R)" + std::to_string(i) + R"(", "x": [)" + std::to_string(i * width) + ", " +
               std::to_string((i + 1) * width) + R"(], "z": [0, )" + std::to_string(length) + "]}";
    });
}

// Plain joining without any check: an empty rooms part gives an empty array, and the rest must be
// empty or start with its comma for the text to stay valid JSON.
std::string PlanText(const BadPlan& c) {
    return R"({"type": "FloorPlan", "rooms": [)" + c.rooms + "]" + c.rest + "}";
}

class FloorPlanErrorTest : public ::testing::TestWithParam<BadPlan> {};

TEST_P(FloorPlanErrorTest, IsAContentErrorWithFileAndPointer) {
    const BadPlan& c = GetParam();
    // Declared outside the try block because the engine's state is looked at after the error has
    // been caught.
    leveltest::LevelFixture fixture("level-errors");
    try {
        fixture.Build(PlanText(c), "bad.json");
        // Returns from the test at once, so the checks on quitting below run just for plans that
        // were refused.
        FAIL() << "the plan was accepted";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.file(), "content/levels/bad.json");
        EXPECT_EQ(e.pointer(), c.pointer) << e.what();
        // A part of the reason is enough, so the wording around it can change without touching the
        // table.
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
    // At creation the same error is logged and the engine asked to quit instead of running half-built.
    EXPECT_TRUE(fixture.engine().quitRequested());
    EXPECT_EQ(fixture.engine().exitCode(), 1);
    // The quit reason has to carry the pointer too, so whoever sees just that message can still
    // find the faulty field.
    EXPECT_NE(fixture.engine().quitReason().find(c.pointer), std::string::npos);
    // The level object itself remains; it is its children, the built rooms, that must be absent.
    EXPECT_TRUE(fixture.engine().Find("Level")->transform().children().empty()) << "nothing half-built";
}

// Each plan should have one fault, or be caught by the named check before any other. The 5000 m
// room stays inside the 10000 m limit so that its size is what fails, and the opening at 2.2 with
// width 1 spans 1.7 to 2.7, across the point at z 2 where the shared wall begins. The 4097
// openings are identical and would overlap, so the expected pointer "/openings" also demands that
// the count is checked before they are compared. Chunks are counted per room, 900 / 0.5 = 1800,
// and over the plan, 40 * 200 = 8000.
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
                "/props/0/template", "template file not found"},
        // Far beyond what a float can place to the centimetre, and what a navigation grid can count.
        BadPlan{"FarRoom",
                std::string(kTwoRooms) + R"(, {"name": "Far", "x": [1000000, 1000004], "z": [0, 4]})", "",
                "/rooms/2/x", "within 10000 m of the level's origin"},
        BadPlan{"FarRoomAlongZ", R"({"name": "A", "x": [0, 4], "z": [-20000, -19996]})", "", "/rooms/0/z",
                "within 10000 m of the level's origin"},
        BadPlan{"HugeRoom", R"({"name": "A", "x": [0, 5000], "z": [0, 4]})", "", "/rooms/0/x",
                "more than 1000 m"},
        BadPlan{"HugeCeiling", kTwoRooms, R"(, "ceilingHeight": 1000000)", "/ceilingHeight", "at most 100 m"},
        BadPlan{"HugeRoomCeiling", R"({"name": "A", "x": [0, 4], "z": [0, 4], "ceilingHeight": 500})", "",
                "/rooms/0/ceilingHeight", "at most 100 m"},
        BadPlan{"TinyChunkLength", kTwoRooms, R"(, "chunkLength": 0.0001)", "/chunkLength", "at least 0.5 m"},
        BadPlan{"TooManyChunksInARoom", R"({"name": "Hall", "x": [0, 4], "z": [0, 900]})",
                R"(, "chunkLength": 0.5)", "/chunkLength", "into 1800 pieces"},
        BadPlan{"TooManyChunksInAll", RoomRow(40, 10, 200), R"(, "chunkLength": 1)", "/chunkLength",
                "pieces in all"},
        BadPlan{"TinyTextureSize", kTwoRooms, R"(, "surfaces": {"floor": {"textureSize": 1e-9}})",
                "/surfaces/floor/textureSize", "at least 0.01 m"},
        BadPlan{"FarProp", kTwoRooms, R"(, "props": [{"position": [1000000, 0, 0]}])", "/props/0/position",
                "within 10000 m of the level's origin"},
        BadPlan{"TooManyRooms", RoomRow(1025, 1, 4), "", "/rooms", "1025 rooms, more than 1024"},
        BadPlan{"TooManyOpenings", kTwoRooms,
                ", \"openings\": [" + Repeated(4097, R"({"room": "A", "wall": "East", "at": 4})") + "]",
                "/openings", "4097 openings, more than 4096"},
        BadPlan{"TooManyWindows", kTwoRooms,
                ", \"windows\": [" + Repeated(4097, R"({"room": "A", "wall": "West", "at": 5})") + "]",
                "/windows", "4097 windows, more than 4096"},
        BadPlan{"TooManyProps", kTwoRooms,
                ", \"props\": [" + Repeated(8193, R"({"position": [1, 0, 1]})") + "]", "/props",
                "8193 props, more than 8192"}),
    [](const ::testing::TestParamInfo<BadPlan>& param) { return std::string(param.param.label); });

// Values no JSON file can hold but a plan made in code can: each is refused, never laid out.
TEST(FloorPlanValueTest, NotANumberAndInfinityAreRefused) {
    // Every ordered comparison with NaN is false. A check that asks whether a value is out of
    // range lets NaN through; one that asks whether it is in range and refuses otherwise does not.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Returns a new valid plan with at least one room, opening, window and prop, so each case
    // below has a field to spoil.
    const auto base = [] {
        FloorPlan plan;
        plan.rooms = {PlanRoom{.name = "A", .x = {0, 4}, .z = {0, 10}},
                      PlanRoom{.name = "B", .x = {4, 10}, .z = {2, 6}}};
        plan.openings = {PlanOpening{.room = "A", .wall = PlanWall::East, .at = 4}};
        plan.windows = {PlanWindow{.room = "A", .wall = PlanWall::West, .at = 5}};
        plan.props = {PlanProp{.position = {1, 0, 1}}};
        return plan;
    };
    struct Case {
        const char* label;
        // Changes the plan in place, one field per case, so the error can be traced to that field.
        std::function<void(FloorPlan&)> spoil;
        const char* pointer;
        const char* reason;
    };
    // The reason shows which bound caught the value. An infinite ceiling passes "more than 0" and
    // fails at "at most 100 m", while a NaN room ceiling already fails the lower bound. Likewise
    // an infinite opening is wider than its wall, and one with a NaN height counts as having no
    // size.
    const Case cases[] = {
        {"room x", [&](FloorPlan& p) { p.rooms[1].x.y = kNaN; }, "/rooms/1/x", "within 10000 m"},
        {"room z",
         [&](FloorPlan& p) {
             // Both ends at once: the size of this range is infinite and its middle, -inf + inf,
             // is NaN, so the ends themselves have to be checked.
             p.rooms[0].z = {-kInf, kInf};
         },
         "/rooms/0/z", "within 10000 m"},
        {"ceiling", [&](FloorPlan& p) { p.ceilingHeight = kInf; }, "/ceilingHeight", "at most 100 m"},
        {"room ceiling", [&](FloorPlan& p) { p.rooms[0].ceilingHeight = kNaN; }, "/rooms/0/ceilingHeight",
         "more than 0"},
        {"wainscot", [&](FloorPlan& p) { p.rooms[1].wainscotHeight = kNaN; }, "/rooms/1/wainscotHeight",
         "0 or more"},
        {"wall thickness", [&](FloorPlan& p) { p.wallThickness = kNaN; }, "/wallThickness", "more than 0"},
        {"chunk length", [&](FloorPlan& p) { p.chunkLength = kNaN; }, "/chunkLength", "at least 0.5 m"},
        {"texture size", [&](FloorPlan& p) { p.surfaces.ceiling.textureSize = kInf; },
         "/surfaces/ceiling/textureSize", "finite"},
        {"surface colour", [&](FloorPlan& p) { p.rooms[0].surfaces.floor.color = Color(kNaN, 0, 0, 1); },
         "/rooms/0/surfaces/floor/color", "finite"},
        {"frame colour", [&](FloorPlan& p) { p.frameColor.g = kInf; }, "/frameColor", "finite"},
        {"frame width", [&](FloorPlan& p) { p.frameWidth = kNaN; }, "/frameWidth", "0 or more"},
        {"opening at", [&](FloorPlan& p) { p.openings[0].at = kNaN; }, "/openings/0/at", "not on any wall"},
        {"opening width", [&](FloorPlan& p) { p.openings[0].width = kInf; }, "/openings/0/width",
         "wider than its wall"},
        {"opening height", [&](FloorPlan& p) { p.openings[0].height = kNaN; }, "/openings/0/height",
         "negative or zero size"},
        {"window sill", [&](FloorPlan& p) { p.windows[0].sill = kNaN; }, "/windows/0/sill", "0 or more"},
        {"window top", [&](FloorPlan& p) { p.windows[0].top = kInf; }, "/windows/0/top",
         "higher than the ceiling"},
        {"window at", [&](FloorPlan& p) { p.windows[0].at = -kInf; }, "/windows/0/at", "not on any wall"},
        {"prop position", [&](FloorPlan& p) { p.props[0].position.y = kNaN; }, "/props/0/position",
         "within 10000 m"},
        {"prop yaw", [&](FloorPlan& p) { p.props[0].yaw = kInf; }, "/props/0/yaw", "finite"},
    };
    // The unspoiled plan must pass, or the cases below could be refused for something they did not
    // change.
    EXPECT_NO_THROW(LayOutFloorPlan(base(), "content/levels/code.json"));
    for (const Case& c : cases) {
        // A new plan for each case keeps one spoiled value from reaching the next.
        FloorPlan plan = base();
        c.spoil(plan);
        try {
            LayOutFloorPlan(plan, "content/levels/code.json");
            // Records the failure and lets the loop go on, so one accepted plan does not hide the
            // cases after it. The label tells them apart, as they all share one test.
            ADD_FAILURE() << c.label << ": the plan was accepted";
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), "content/levels/code.json") << c.label;
            EXPECT_EQ(e.pointer(), c.pointer) << c.label << ": " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.label << ": " << e.what();
        }
    }
}

// The geometry keeps its own bound on pieces, whatever layout it is handed.
TEST(FloorPlanValueTest, GeometryOfAnUncheckedChunkLengthStaysBounded) {
    FloorPlan plan;
    plan.rooms = {PlanRoom{.name = "Corridor", .x = {0, 3}, .z = {0, 40}}};
    FloorPlanLayout layout = LayOutFloorPlan(plan, "code");
    // Set on the finished layout, past the check that refuses such a length in a plan. Without a
    // bound in the geometry, 40 m at 0.0001 m each would make 400,000 pieces.
    layout.chunkLength = 1e-4f;
    const LevelGeometry geometry = BuildLevelGeometry(layout);
    int pieces = 0;
    // Chunks are numbered from 0, so the highest number plus one is the count of pieces along the
    // single room. With no meshes it stays 0 and fails the first check below.
    for (const LevelMeshData& mesh : geometry.meshes) pieces = std::max(pieces, mesh.chunk + 1);
    // The corridor must still be cut up; falling back to a single piece would satisfy the upper
    // bound alone.
    EXPECT_GT(pieces, 1);
    EXPECT_LE(pieces, 256);
}

TEST(FloorPlanCheckTest, TheContentCheckerLaysOutPlans) {
    test::ScratchContentFolder folder("level-check");
    folder.Write("levels/good.json", leveltest::TwoRoomPlan());
    // The rooms share x 3 to 4 and z 1 to 2. The file sits a folder deeper than the good plan, so
    // the checker also has to look into subfolders.
    folder.Write("levels/wing/overlap.json", R"({"type": "FloorPlan", "rooms": [
        {"name": "A", "x": [0, 4], "z": [0, 4]}, {"name": "B", "x": [3, 8], "z": [1, 2]}]})");
    content::TypeRegistry types;
    content::RegisterEngineTypes(types);
    const auto errors = content::CheckContent(folder.root(), types);
    // Exactly one error means that the good plan gave none. It has to stop the test on failure,
    // since the lines below read the first entry.
    ASSERT_EQ(errors.size(), 1u);
    // The file is named from "content/" on, not by the scratch folder's own place on disk.
    EXPECT_EQ(errors[0].file(), "content/levels/wing/overlap.json");
    // An overlap is reported at the later of the two rooms, the same pointer the level builder
    // gives for such a plan.
    EXPECT_EQ(errors[0].pointer(), "/rooms/1");
}

}  // namespace
}  // namespace nw
