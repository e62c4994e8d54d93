// The content checker reads a whole folder and reports every broken file without running game code.
#include "engine/content/ContentCheck.h"

#include <gmock/gmock.h>

#include "tests/unit/engine/content/ContentTestTypes.h"

namespace nw::content::test {
namespace {

using ::testing::HasSubstr;

// Keeps the errors in the order the checker returned them, which the first test relies on when it
// matches with ElementsAre.
std::vector<std::string> Messages(const std::vector<ContentError>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.emplace_back(e.what());
    return out;
}

// Two sound files and two broken ones, so the result shows both that a failure does not end the
// run and that good content adds no message.
TEST_F(ContentTest, CheckerReportsEachBrokenFileAndKeepsGoing) {
    // Inside a template a reference starts below the template's own object, so "Lid" is enough
    // here, while the scene has to write "Box/Lid".
    Write("templates/box.json",
          R"({"object": {"name": "Box", "components": [{"type": "AwakeProbe", "target": "Lid"}],
        "children": [{"name": "Lid", "components": [{"type": "Target"}]}]}})");
    Write("scenes/good.json", R"({"objects": [{"template": "templates/box.json"}, {"name": "Probe",
        "components": [{"type": "AwakeProbe", "target": "Box/Lid"}]}]})");
    Write("scenes/bad.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Target", "glowiness": 3}]}]})");
    // No scene uses this template, so its error can appear only if the checker opens template
    // files by itself.
    Write("templates/broken.json", R"({"object": {"name": "B", }})");
    // The counter is static and shared by the whole process, so earlier tests may have raised it.
    AwakeProbe::awakes = 0;
    const auto errors = CheckContent(root, TestTypes());
    // ElementsAre also fixes the order, scenes before templates. The second entry matches a prefix
    // because the rest is the parser's own wording.
    EXPECT_THAT(Messages(errors),
                ::testing::ElementsAre(
                    "content/scenes/bad.json: /objects/0/components/0/glowiness: unknown field \"glowiness\" "
                    "of Target",
                    ::testing::StartsWith("content/templates/broken.json: malformed JSON at line 1")));
    EXPECT_EQ(AwakeProbe::awakes, 0) << "checking builds objects but never wakes them";
    EXPECT_EQ(Engine::Current(), &engine) << "the scratch engines leave the current engine as it was";
}

TEST_F(ContentTest, CheckerReportsATemplateErrorOnceThoughManyScenesUseIt) {
    Write("templates/bad.json", R"({"object": {"name": "B", "layer": -1}})");
    Write("templates/huge.json", R"({"object": {"name": "H", "scale": 1e400}})");
    Write("scenes/one.json",
          R"({"objects": [{"template": "templates/bad.json"}, {"template": "templates/huge.json"}]})");
    // The reverse order of the first scene, so each template is met first by one of them. Four
    // uses must still give two messages.
    Write("scenes/two.json",
          R"({"objects": [{"template": "templates/huge.json"}, {"template": "templates/bad.json"}]})");
    EXPECT_THAT(Messages(CheckContent(root, TestTypes())),
                ::testing::UnorderedElementsAre(
                    "content/templates/bad.json: /object/layer: layer must be 0..31, got -1",
                    "content/templates/huge.json: /object/scale: the number 1e400 is out of range"));
}

TEST_F(ContentTest, CheckerCoversDataFilesValidatorsAndSceneNames) {
    Write("story/wave.json", R"({"type": "Wave", "mood": "Sleepy"})");
    Write("story/calm.json", R"({"type": "Wave", "title": "Calm"})");
    Write("story/notes.json", R"({"anything": ["goes", 1]})");
    Write("story/list.json", R"([{"type": "Wave"}])");
    Write("story/torn.json", R"([1, 2)");
    // A sound Wave record, so its one expected message can come only from the validator registered
    // below.
    Write("text/en.json", R"({"type": "Wave", "title": "Hello"})");
    // Both files claim one name. The message is put on b.json and points back to a.json.
    Write("scenes/a.json", R"({"name": "same"})");
    Write("scenes/b.json", R"({"name": "same"})");
    Write("readme.txt", "not json, not checked");
    TypeRegistry types;  // of its own: a validator is part of the registry, which freezes
    RegisterTestTypes(types);
    RegisterValidator(
        "text",
        [](const std::filesystem::path& file, const std::string& displayName) {
            // The display name passed in becomes the start of the message, "content/text/en.json".
            if (file.filename() == "en.json") throw ContentError(displayName, "/hello", "no Indonesian text");
        },
        types);
    // Six messages are expected; calm.json and readme.txt must add none.
    const auto messages = Messages(CheckContent(root, types));
    EXPECT_THAT(messages,
                ::testing::UnorderedElementsAre(
                    HasSubstr("content/scenes/b.json: /name: scene name \"same\" is already used by "
                              "content/scenes/a.json"),
                    HasSubstr("content/story/torn.json: malformed JSON"),
                    "content/story/notes.json: a data file names its record type in \"type\"",
                    "content/story/list.json: expected a data object {\"type\": ...}, got an array",
                    "content/story/wave.json: /mood: unknown Mood member \"Sleepy\" (expected one of Calm, "
                    "Uneasy, Terrified)",
                    "content/text/en.json: /hello: no Indonesian text"));
}

// A missing folder has to give an error, since an empty list would read as a clean result.
TEST_F(ContentTest, CheckerReportsAMissingFolder) {
    const auto errors = CheckContent(root / "nope", TestTypes());
    // ASSERT stops the test here, because errors[0] does not exist in an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].reason(), HasSubstr("content folder not found"));
}

}  // namespace
}  // namespace nw::content::test
