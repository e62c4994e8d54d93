// A scene's story records are checked with the rest of its content: a record that names an object,
// a template or a step that does not exist fails the check with the file and the place in it.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "tests/support/AllTypes.h"

namespace nw::game {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Writes a small content tree to disk, puts one story record into a minimal scene and runs
// CheckContent over the whole tree, so that a test supplies just the record's JSON. The
// constructor makes the folders and the marker template once, Check rewrites the same scene file
// at each call, and the destructor removes the tree. The strings handed back are the texts of the
// errors found, so an empty list means that the record passed.
class StoryContentCheckTest : public ::testing::Test {
protected:
    StoryContentCheckTest() {
        test::RegisterAllTypes();
        // The process id in the path keeps test processes that run side by side out of each
        // other's trees.
        root = fs::temp_directory_path() / ("nw-story-" + std::to_string(::getpid())) / "content";
        fs::remove_all(root.parent_path());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        std::ofstream(root / "templates" / "marker.json") << R"({"object": {"name": "Marker"}})";
    }
    ~StoryContentCheckTest() override { fs::remove_all(root.parent_path()); }

    std::vector<std::string> Check(const std::string& record) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before CheckContent reads it. Truncating drops the record of the previous
        // call.
        std::ofstream(root / "scenes" / "story.json", std::ios::trunc)
            << R"({"name": "story", "objects": [{"name": "Step0"}, {"name": "mainScene"},
                 {"name": "SceneManagers", "components": [{"type": "StorylineManager", "flagDatas": [)"
            << record << "]}]}]}";
        std::vector<std::string> messages;
        for (const content::ContentError& e : content::CheckContent(root)) messages.emplace_back(e.what());
        return messages;
    }

    fs::path root;
};

TEST_F(StoryContentCheckTest, ASoundRecordPasses) {
    EXPECT_THAT(
        Check(R"({"memoFlag": "GotoPharmacy", "itemRequires": ["Medkit"], "activeGameObjects": ["Step0"],
                          "spawnGameObjectDatas": [{"gameObject": "templates/marker.json", "parent": "mainScene"}],
                          "includePlayableType": "Timeline_GotoPharmacy"})"),
        ::testing::IsEmpty());
}

TEST_F(StoryContentCheckTest, ARecordNamingWhatDoesNotExistFailsWithTheFileAndThePath) {
    struct Case {
        std::string record;
        std::string place;
    };
    // Each record has a single fault against the fixture's tree: the scene has Step0 but no Step9,
    // and the templates folder has marker.json but no gone.json.
    const std::vector<Case> cases = {
        {R"({"memoFlag": "GotoPharmacy", "activeGameObjects": ["Step9"]})", "activeGameObjects"},
        {R"({"memoFlag": "GotoPharmacy", "spawnGameObjectDatas": [{"gameObject": "templates/gone.json"}]})",
         "gameObject"},
        {R"({"memoFlag": "GotoTheRoof"})", "memoFlag"},
        {R"({"memoFlag": "GotoPharmacy", "itemRequires": ["Crowbar"]})", "itemRequires"},
    };
    for (const Case& c : cases) {
        const auto messages = Check(c.record);
        // Exactly one message: the fault is reported, and it sets off no further errors elsewhere
        // in the tree.
        ASSERT_EQ(messages.size(), 1u) << c.record;
        EXPECT_THAT(messages[0],
                    AllOf(HasSubstr("scenes/story.json"), HasSubstr("flagDatas/0"), HasSubstr(c.place)))
            << c.record;
    }
}

}  // namespace
}  // namespace nw::game
