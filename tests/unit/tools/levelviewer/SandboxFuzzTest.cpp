// Truncated and mutated copies of the playground scene only ever give ContentError, never a crash or
// another exception.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "tests/support/AllTypes.h"

namespace nw::levelviewer {
namespace {

namespace fs = std::filesystem;

class SandboxFuzz : public ::testing::Test {
protected:
    // Works on a private copy of the content folder, so the shipped scene is never overwritten.
    // The process id in the name keeps test processes running at once apart, and the first
    // remove_all clears what an earlier process with the same id left.
    SandboxFuzz() {
        test::RegisterAllTypes();
        base_ = fs::temp_directory_path() / ("nw-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
        fs::copy(NIGHTWARD_CONTENT_DIR, base_ / "content", fs::copy_options::recursive);
        // The scene is read into memory once, because Feed overwrites this very file and later
        // versions must start from the unchanged text.
        std::ifstream in(base_ / "content/scenes/playground.json");
        std::ostringstream text;
        text << in.rdbuf();
        original = text.str();
    }
    ~SandboxFuzz() override { fs::remove_all(base_); }

    // Reads and builds one version of the scene into a scratch engine whose objects never wake.
    void Feed(const std::string& text, const std::string& label) {
        // The unnamed stream closes at the end of this statement, so the text is flushed to disk
        // before the library opens the file.
        std::ofstream(base_ / "content/scenes/playground.json", std::ios::trunc) << text;
        Engine scratch;
        scratch.log.echoToStderr = false;
        scratch.BeginCreation();
        // Declared after the engine, the library is destroyed before the engine it refers to.
        content::ContentLibrary library(scratch, base_ / "content");
        // The first matching handler wins, so ContentError has to stand above the general one. A
        // rejection must also name a path under content/, so that a message tells which file is at
        // fault.
        try {
            library.BuildSceneFile("scenes/playground.json");
            ++built;
        } catch (const content::ContentError& e) {
            ++rejected;
            EXPECT_NE(std::string(e.what()).find("content/"), std::string::npos) << label << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << label << ": not a ContentError: " << e.what() << "\n" << text;
        }
    }

    std::string original;
    int built = 0, rejected = 0;

private:
    fs::path base_;
};

TEST_F(SandboxFuzz, TruncatedAndMutatedScenesGiveContentErrorsOnly) {
    Feed(original, "original");
    ASSERT_EQ(built, 1) << "the unmodified scene builds";
    // Cuts fall at 0, 5, 10 and so on, starting with an empty file; the full length is left out
    // because it was fed above.
    for (std::size_t end = 0; end < original.size(); end += 5)
        Feed(original.substr(0, end), "cut at " + std::to_string(end));

    // The fixed seed makes each run produce the same edits, so a label such as "mutation 17" can
    // be reproduced.
    RandomSource random(1234);
    // JSON punctuation, digits and the letters of true, false and null keep many edits close to
    // valid JSON, so they reach beyond the first parsing step.
    const std::string alphabet = "{}[]\":,./-0123456789eE \ntrunlfasx\\#";
    for (int i = 0; i < 600; ++i) {
        std::string text = original;
        const int edits = 1 + random.Range(0, 3);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())));
            const char c =
                alphabet[static_cast<std::size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
            // Replace, insert or delete one character. Each edit works on the result of the
            // previous one, so the position is drawn from the current length.
            switch (random.Range(0, 3)) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        Feed(text, "mutation " + std::to_string(i));
    }
    // Counts rejections from the cuts and the mutations together. It guards against a run that
    // passes only because the damaged text never reached the library.
    EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace nw::levelviewer
