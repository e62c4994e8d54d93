// Broken content is reported with the file, the JSON path and the reason, and stops loading.
#include <gmock/gmock.h>

#include "engine/content/ContentCheck.h"
#include "tests/unit/engine/content/ContentTestTypes.h"

namespace nw::content::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One row of the table: the scene text to build and the parts of the error it must give. The file
// can be a template instead of the scene, because an error belongs to the file that contains the
// mistake.
struct BrokenCase {
    // Also becomes the name of the generated test, so it must stay unique after every character
    // other than a letter or digit has turned into an underscore.
    const char* what;
    // The complete JSON text, usually made by Scene(), not just the broken object.
    std::string scene;
    std::string file;     // as the error names it
    // Empty when the error concerns the text as a whole, as with malformed JSON.
    std::string pointer;  // JSON pointer
    std::string reason;   // the start of the reason
};

// Joins copies with ", " and leaves no trailing comma, so the result fits straight between
// brackets: Repeat("{}", 3) gives "{}, {}, {}". A count below 1 still gives one item.
std::string Repeat(const std::string& item, int count) {
    std::string out = item;
    for (int i = 1; i < count; ++i) out += ", " + item;
    return out;
}

// An object "Room" with a child "Door" comes first in every case, so references have somewhere to go.
std::string Scene(const std::string& objects) {
    // Room takes index 0, so the object under test is always /objects/1. The text before it ends
    // in a comma, so an empty argument would make the JSON malformed and hide the error a case is
    // after.
    return R"({"objects": [{"name": "Room", "children": [{"name": "Door", "components": [{"type": "Target"}]}]}, )" +
           objects + "]}";
}

// Several rows sit just past a limit. "too many objects" fails at /objects/9999 because Room and
// Door already count as two: index 1 is the third object, so index 9999 is the 10001st. Floats end
// near 3.4e38, so 4e38 and 1e39 are valid doubles that do not fit a float, while 1e400 does not
// even fit a double and is quoted as written. The deep nesting row expects a pointer cut to eight
// steps, and the 8 MB key is shortened to 60 characters plus its size.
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
    // What no real content does: refused with a message, never a crash, a hang or an infinity.
    {"number beyond double range", Scene(R"({"components": [{"type": "Kinds", "d": 1e400}]})"),
     "content/scenes/test.json", "/objects/1/components/0/d", "the number 1e400 is out of range"},
    {"number beyond double range in a template names the template",
     Scene(R"({"template": "templates/huge.json"})"), "content/templates/huge.json", "/object/position/1",
     "the number -2e999 is out of range"},
    {"scalar float beyond float range", Scene(R"({"components": [{"type": "Kinds", "f": -1e39}]})"),
     "content/scenes/test.json", "/objects/1/components/0/f",
     "the number -1e+39 is out of range for a float"},
    {"object scale beyond float range", Scene(R"({"scale": -1e39})"), "content/scenes/test.json",
     "/objects/1/scale", "the number -1e+39 is out of range for a float"},
    {"quaternion beyond float range",
     Scene(R"({"components": [{"type": "Kinds", "quat": {"x": 0, "y": 0, "z": 1e39, "w": 1}}]})"),
     "content/scenes/test.json", "/objects/1/components/0/quat/z",
     "the number 1e+39 is out of range for a float"},
    {"optional float beyond float range", Scene(R"({"components": [{"type": "Kinds", "maybe": 4e38}]})"),
     "content/scenes/test.json", "/objects/1/components/0/maybe",
     "the number 4e+38 is out of range for a float"},
    {"nesting far beyond any real file",
     Scene(R"({"components": [{"type": "Kinds", "grid": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}]}"),
     "content/scenes/test.json", "/objects/1/components/0/grid/0/0/0",
     "arrays and objects here are nested more than 256 deep"},
    {"word outside its fixed set", Scene(R"({"components": [{"type": "Kinds", "mode": "Runn"}]})"),
     "content/scenes/test.json", "/objects/1/components/0/mode",
     "expected \"Walk\", \"Run\" or \"\", got \"Runn\" (did you mean \"Run\"?)"},
    {"asset path outside the content folder",
     Scene(R"({"components": [{"type": "Kinds", "wave": "/etc/wave.json"}]})"), "content/scenes/test.json",
     "/objects/1/components/0/wave", "bad wave path \"/etc/wave.json\" (a path inside the content folder)"},
    {"too many components", Scene(R"({"components": [)" + Repeat(R"({"type": "Target"})", 20000) + "]}"),
     "content/scenes/test.json", "/objects/1/components",
     "an object has at most 64 components, this one lists 20000"},
    {"too long a list", Scene(R"({"components": [{"type": "Kinds", "ints": [)" + Repeat("1", 20000) + "]}]}"),
     "content/scenes/test.json", "/objects/1/components/0/ints",
     "a list has at most 10000 elements, this one has 20000"},
    {"too many objects", Scene(Repeat("{}", 10000)), "content/scenes/test.json", "/objects/9999",
     "the file makes more than 10000 objects (an instance counts its template's objects)"},
    {"templates that multiply into too many objects", Scene(R"({"template": "templates/fan.json"})"),
     "content/templates/fan.json", "/object/children/98", "the file makes more than 10000 objects"},
    {"unknown key of 8 MB",
     Scene(R"({"components": [{"type": "Kinds", ")" + std::string(8 << 20, 'x') + R"(": 1}]})"),
     "content/scenes/test.json", "/objects/1/components/0/" + std::string(60, 'x') + "...(8388608 bytes)",
     "unknown field \"" + std::string(60, 'x') + "...\" (8388608 bytes) of Kinds"},
};

// Each row runs as a test of its own with a fresh folder, engine and library, so no row sees what
// another one loaded.
class BrokenContent : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

// Every row gets all the templates, although most use none of them. The broken ones do no harm
// there: a template's error surfaces only through a scene that uses it.
TEST_P(BrokenContent, NamesFilePathAndReason) {
    // Has a Target but no Kinds, which is what makes the override "Kinds.i" fail.
    Write("templates/good.json", R"({"object": {"name": "Good", "components": [{"type": "Target"}]}})");
    Write("templates/bad.json",
          R"({"object": {"name": "Bad", "components": [{"type": "Target", "points": "x"}]}})");
    // a and b instantiate each other. Starting from a, the cycle closes at the child in b.json, so
    // b.json is the file the error names.
    Write("templates/a.json", R"({"object": {"name": "A", "children": [{"template": "templates/b.json"}]}})");
    Write("templates/b.json", R"({"object": {"name": "B", "children": [{"template": "templates/a.json"}]}})");
    // The bad number is the second element of the position, hence the pointer /object/position/1.
    Write("templates/huge.json", R"({"object": {"name": "Huge", "position": [0, -2e999, 0]}})");
    // 100 instances of a template of 101 objects.
    Write("templates/leaf.json", R"({"object": {"name": "Leaf", "children": [)" + Repeat("{}", 100) + "]}}");
    // The count runs on from the scene. Room, Door and Fan make 3, and each leaf instance adds
    // 101. After children 0 to 97 the total is 3 + 98 * 101 = 9901; child 98 brings it to 10002,
    // over the limit of 10000, so the error points at /object/children/98.
    Write("templates/fan.json", R"({"object": {"name": "Fan", "children": [)" +
                                    Repeat(R"({"template": "templates/leaf.json"})", 100) + "]}}");
    const BrokenCase& c = GetParam();
    // If the scene builds after all, this records a failure and returns an error with empty parts,
    // so the checks below fail as well.
    const ContentError e = BuildError(c.scene);
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.pointer(), c.pointer);
    // Only the start is compared, so a row may leave out a longer tail such as the parser's
    // details.
    EXPECT_THAT(e.reason(), StartsWith(c.reason));
    // Without a pointer the file is followed directly by the reason: "content/scenes/test.json:
    // malformed JSON...". With one, the pointer stands between them with its own colon.
    const std::string where = c.pointer.empty() ? c.file + ": " : c.file + ": " + c.pointer + ": ";
    EXPECT_THAT(e.what(), StartsWith(where + c.reason));
    // The malformed row has line breaks in its input, and none of them may reach the message.
    EXPECT_EQ(std::string_view(e.what()).find('\n'), std::string_view::npos) << "one line";
    // Guards the rows with huge input: the key of 8388608 bytes must be shortened both in the
    // pointer and in the reason.
    EXPECT_LT(std::string_view(e.what()).size(), 400u) << "one readable line";
    // Room and Door are valid and come before the mistake, so this fails if they stay behind after
    // the error.
    EXPECT_EQ(engine.objectCount(), 0u) << "nothing of a broken file is built";
}

// The generator turns each row's description into a test name, for example "bad layer" into
// "bad_layer", so a failure shows which row it belongs to.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The JSON itself is well formed, so size is the only ground for refusal. 17 << 20 is 17825792
// name characters; the 25 characters before them and the 2 after give 17825819 bytes, against a
// limit of 16 << 20 = 16777216.
TEST_F(ContentTest, AFileLargerThanContentMayBeIsRefusedUnread) {
    const ContentError e = BuildError(R"({"objects": [], "name": ")" + std::string(17 << 20, 'n') + "\"}");
    EXPECT_EQ(e.file(), "content/scenes/test.json");
    EXPECT_EQ(e.reason(), "the file has 17825819 bytes, more than the 16777216 a content file may have");
}

// Checks the position as numbers, where the table checks it only as part of the text.
TEST_F(ContentTest, MalformedJsonCarriesLineAndColumn) {
    const ContentError e = BuildError("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
    // Both count from 1. On the third line four spaces are followed by the brace in column 5, the
    // key in 6 to 11, the value in 14 to 16 and the comma in 17. The closing brace in column 18 is
    // where the parser expected another key.
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.column(), 18);
}

// Goes through the scene manager instead of calling the library directly: here the content error
// must turn into a false return, one logged error and a quit request, not an exception that
// reaches the caller.
TEST_F(ContentTest, BrokenSceneFailsItsLoadWithTheMessageAndQuits) {
    Write("scenes/broken.json", Scene(R"({"components": [{"type": "Kinds", "f": "fast"}]})"));
    // Makes the file loadable by name. It has no "name" key, so the scene is called "broken" after
    // its file. The log is subscribed to only afterwards, so the list holds just what the load
    // reports.
    Library().RegisterScenes();
    std::vector<std::string> errors;
    // The errors are expected, so they are kept out of the test output.
    engine.log.echoToStderr = false;
    engine.log.Subscribe([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    EXPECT_FALSE(engine.scenes().LoadScene("broken"));
    // Exactly one message, and an ASSERT because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0],
                HasSubstr("content/scenes/broken.json: /objects/1/components/0/f: expected a number"));
    EXPECT_TRUE(engine.quitRequested()) << "a half-built scene must not be played";
    // Room and Door must not be left in the engine after the failed load.
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Start-up registers every scene file; a broken one, or a name two files claim, must not keep the
// others from starting.
TEST_F(ContentTest, ABrokenSceneFileStopsOnlyItsOwnScene) {
    Write("scenes/good.json", R"({"objects": [{"name": "A"}]})");
    // A number outside double range is already reported at registration, before anyone asks for
    // the scene.
    Write("scenes/huge.json", R"({"objects": [{"name": "B", "position": [1e400, 0, 0]}]})");
    // Balanced brackets, so the depth limit is the only thing wrong with this file.
    Write("scenes/deep.json", std::string(100000, '[') + std::string(100000, ']'));
    // Valid in itself. It shares the name "hall" with two.json, and the clash is reported on
    // two.json.
    Write("scenes/one.json", R"({"name": "hall", "objects": [{"name": "C"}]})");
    Write("scenes/two.json", R"({"name": "hall", "objects": []})");
    std::vector<std::string> errors;
    engine.log.echoToStderr = false;
    // Subscribed before RegisterScenes, unlike in the previous test, because here the messages of
    // the registration itself are checked.
    engine.log.Subscribe([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    Library().RegisterScenes();
    // One message for each faulty file and none for good.json or one.json. The order is left open.
    EXPECT_THAT(errors,
                ::testing::UnorderedElementsAre(
                    StartsWith("content/scenes/deep.json: /0/0/0/0/0/0/0/0: arrays and objects here are "
                               "nested more than 256 deep"),
                    "content/scenes/huge.json: /objects/0/position/0: the number 1e400 is out of range",
                    "content/scenes/two.json: /name: scene name \"hall\" is already used by "
                    "content/scenes/one.json"));
    // Drops the registration messages so that the checks below see only what the loads report.
    errors.clear();

    // The good scene goes first: a failed load requests a quit, and that would spoil the check on
    // the next line.
    EXPECT_TRUE(engine.scenes().LoadScene("good"));
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_NE(engine.Find("A"), nullptr);
    EXPECT_THAT(errors, ::testing::IsEmpty());

    // Fails although one.json is sound, because loading either file would be a guess.
    EXPECT_FALSE(engine.scenes().LoadScene("hall")) << "which of the two files was meant is unknown";
    EXPECT_FALSE(engine.scenes().LoadScene("huge"));
    // The registration errors are reported again, in the order of the two loads, so whoever asks
    // for a broken scene still learns the reason.
    EXPECT_THAT(errors,
                ::testing::ElementsAre(HasSubstr("content/scenes/two.json: /name: scene name \"hall\""),
                                       HasSubstr("content/scenes/huge.json: /objects/0/position/0: the "
                                                 "number 1e400 is out of range")));
    EXPECT_TRUE(engine.quitRequested()) << "the scene asked for still stops with its message";
}

}  // namespace
}  // namespace nw::content::test
