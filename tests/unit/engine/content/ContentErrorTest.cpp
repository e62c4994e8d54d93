// Broken content is reported with the file, the JSON path and the reason, and stops loading.
#include <gmock/gmock.h>

#include "engine/content/ContentCheck.h"
#include "tests/unit/engine/content/ContentTestTypes.h"

namespace nw::content::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct BrokenCase {
    const char* what;
    std::string scene;
    std::string file;     // as the error names it
    std::string pointer;  // JSON pointer
    std::string reason;   // the start of the reason
};

// An object "Room" with a child "Door" comes first in every case, so references have somewhere to go.
std::string Scene(const std::string& objects) {
    return R"({"objects": [{"name": "Room", "children": [{"name": "Door", "components": [{"type": "Target"}]}]}, )" +
           objects + "]}";
}

const BrokenCase kBrokenCases[] = {
    {"malformed JSON", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "content/scenes/test.json", "",
     "malformed JSON at line 3, column 18: syntax error while parsing object key"},
    {"unknown type", Scene(R"({"name": "A", "components": [{"type": "Targte"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/type",
     "unknown component type \"Targte\" (did you mean \"Target\"?)"},
    {"unknown field", Scene(R"({"name": "A", "components": [{"type": "Target", "pointz": 3}]})"),
     "content/scenes/test.json", "/objects/1/components/0/pointz",
     "unknown field \"pointz\" of Target (did you mean \"points\"?)"},
    {"wrong kind", Scene(R"({"name": "A", "components": [{"type": "Kinds", "f": "fast"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/f", "expected a number, got a string"},
    {"fraction for an integer", Scene(R"({"components": [{"type": "Kinds", "i": 2.5}]})"),
     "content/scenes/test.json", "/objects/1/components/0/i", "expected an integer, got 2.5"},
    {"integer out of range", Scene(R"({"components": [{"type": "Kinds", "small": 300}]})"),
     "content/scenes/test.json", "/objects/1/components/0/small", "300 is out of range (0..255)"},
    {"unknown enum member", Scene(R"({"components": [{"type": "Kinds", "mood": "Angry"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/mood",
     "unknown Mood member \"Angry\" (expected one of Calm, Uneasy, Terrified)"},
    {"wrong vector size", Scene(R"({"components": [{"type": "Kinds", "v3": [1, 2]}]})"),
     "content/scenes/test.json", "/objects/1/components/0/v3", "expected an array of 3 numbers, got 2"},
    {"bad element deep in a list",
     Scene(R"({"components": [{"type": "Kinds", "spawns": [{}, {"count": "x"}]}]})"),
     "content/scenes/test.json", "/objects/1/components/0/spawns/1/count",
     "expected an integer, got a string"},
    {"colour channel out of range", Scene(R"({"components": [{"type": "Kinds", "rgb": [1, 2, 0]}]})"),
     "content/scenes/test.json", "/objects/1/components/0/rgb/1", "colour channels are 0..1"},
    {"dangling reference", Scene(R"({"components": [{"type": "Kinds", "object": "Room/Window"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/object",
     "dangling reference \"Room/Window\": \"Room\" has no child \"Window\""},
    {"reference to an unknown root", Scene(R"({"components": [{"type": "Kinds", "object": "Attic"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/object",
     "dangling reference \"Attic\": no object \"Attic\""},
    {"reference to an object without the component",
     Scene(R"({"components": [{"type": "Kinds", "target": "Room"}]})"), "content/scenes/test.json",
     "/objects/1/components/0/target", "\"Room\" has no Target component"},
    {"transform where a component is wanted",
     Scene(R"({"components": [{"type": "Kinds", "target": "Room/Door:Transform"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/target",
     "the transform of \"Room/Door\" is not a Target"},
    {"interface nobody implements", Scene(R"({"components": [{"type": "Kinds", "iface": "Room"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/iface", "\"Room\" has no ITarget component"},
    {"unknown operation", Scene(R"({"components": [{"type": "Kinds", "op": "Target.Explode"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/op", "Target has no operation \"Explode\""},
    {"missing template", Scene(R"({"template": "templates/nope.json"})"), "content/scenes/test.json",
     "/objects/1/template", "template file not found: templates/nope.json"},
    {"template outside the content folder", Scene(R"({"template": "../secrets.json"})"),
     "content/scenes/test.json", "/objects/1/template", "bad template path \"../secrets.json\""},
    {"bad layer", Scene(R"({"name": "A", "layer": 40})"), "content/scenes/test.json", "/objects/1/layer",
     "layer must be 0..31, got 40"},
    {"unknown layer name", Scene(R"({"name": "A", "layer": "Attic"})"), "content/scenes/test.json",
     "/objects/1/layer", "no layer is named \"Attic\""},
    {"unknown object key", Scene(R"({"name": "A", "colour": [1, 0, 0]})"), "content/scenes/test.json",
     "/objects/1/colour", "unknown key \"colour\" of an object"},
    {"repeated key", Scene(R"({"name": "A", "name": "B"})"), "content/scenes/test.json", "/objects/1/name",
     "duplicate key \"name\""},
    {"override of a component the instance lacks",
     Scene(R"({"template": "templates/good.json", "set": {"Kinds.i": 3}})"), "content/scenes/test.json",
     "/objects/1/set/Kinds.i", "\"Good\" has no Kinds component"},
    {"error inside a template names the template", Scene(R"({"template": "templates/bad.json"})"),
     "content/templates/bad.json", "/object/components/0/points", "expected an integer, got a string"},
    {"template cycle", Scene(R"({"template": "templates/a.json"})"), "content/templates/b.json",
     "/object/children/0/template",
     "template cycle: templates/a.json -> templates/b.json -> templates/a.json"},
};

class BrokenContent : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, NamesFilePathAndReason) {
    Write("templates/good.json", R"({"object": {"name": "Good", "components": [{"type": "Target"}]}})");
    Write("templates/bad.json",
          R"({"object": {"name": "Bad", "components": [{"type": "Target", "points": "x"}]}})");
    Write("templates/a.json", R"({"object": {"name": "A", "children": [{"template": "templates/b.json"}]}})");
    Write("templates/b.json", R"({"object": {"name": "B", "children": [{"template": "templates/a.json"}]}})");
    const BrokenCase& c = GetParam();
    const ContentError e = BuildError(c.scene);
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.pointer(), c.pointer);
    EXPECT_THAT(e.reason(), StartsWith(c.reason));
    const std::string where = c.pointer.empty() ? c.file + ": " : c.file + ": " + c.pointer + ": ";
    EXPECT_THAT(e.what(), StartsWith(where + c.reason));
    EXPECT_EQ(engine.objectCount(), 0u) << "nothing of a broken file is built";
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(ContentTest, MalformedJsonCarriesLineAndColumn) {
    const ContentError e = BuildError("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 18);
}

TEST_F(ContentTest, BrokenSceneFailsItsLoadWithTheMessageAndQuits) {
    Write("scenes/broken.json", Scene(R"({"components": [{"type": "Kinds", "f": "fast"}]})"));
    Library().RegisterScenes();
    std::vector<std::string> errors;
    engine.log.echoToStderr = false;
    engine.log.Subscribe([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    EXPECT_FALSE(engine.scenes().LoadScene("broken"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0],
                HasSubstr("content/scenes/broken.json: /objects/1/components/0/f: expected a number"));
    EXPECT_TRUE(engine.quitRequested()) << "a half-built scene must not be played";
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(ContentTest, TwoScenesClaimingOneNameAreRefused) {
    Write("scenes/one.json", R"({"name": "hall", "objects": []})");
    Write("scenes/two.json", R"({"name": "hall", "objects": []})");
    try {
        Library().RegisterScenes();
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "content/scenes/two.json");
        EXPECT_THAT(e.reason(), HasSubstr("already used by content/scenes/one.json"));
    }
}

}  // namespace
}  // namespace nw::content::test
