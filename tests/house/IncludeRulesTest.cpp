// The include rules held by the product's own tree, and each rule shown to catch what it guards on a
// small tree of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "tests/house/IncludeRules.h"

namespace nw::house {
namespace {

namespace fs = std::filesystem;

// Handed to ScanSourceTree, which throws when one of these is missing, so the scratch tree below
// needs at least one file under each of the four. Files in tests/ are not scanned themselves,
// though an include that points there still resolves.
const std::vector<std::string> kProductFolders{"engine", "game", "tools", "app"};

// The function's static is filled on the first call and reused by every later one, so the rule
// tests share one scan instead of each reading the whole product. It is const because they all see
// the same object.
const SourceTree& ProductTree() {
    static const SourceTree tree = ScanSourceTree(NIGHTWARD_SOURCE_DIR, kProductFolders);
    return tree;
}

// The rule tests pass on an empty list of violations, which an empty scan would give as well. This
// test shows that there was something to check.
TEST(HouseRules, TheScanReadsTheWholeProduct) {
    const SourceTree& tree = ProductTree();
    for (const std::string& folder : kProductFolders)
        EXPECT_TRUE(std::any_of(tree.files.begin(), tree.files.end(), [&](const std::string& f) {
            // The added slash keeps a folder from being matched by its prefix alone: "game/" does
            // not accept "gameplay/A.h".
            return f.starts_with(folder + "/");
        })) << folder;
    // Finding this pair needs both halves of the scan, the include line read from the file and its
    // name resolved against the root. An unresolved include would have an empty `resolved` and
    // match nothing.
    const auto found = std::find_if(tree.includes.begin(), tree.includes.end(), [](const Include& i) {
        return i.file == "engine/core/Ref.h" && i.resolved == "engine/core/Object.h";
    });
    EXPECT_NE(found, tree.includes.end()) << "a known include, resolved to its file";
}

TEST(HouseRules, IncludesPointDownTheLayersAndTheEngineModules) {
    // Unexpected takes out the violations an allowance covers and adds one for each stale
    // allowance. The list is therefore empty only when the tree and the allowance table agree, and
    // an outdated entry fails the test just as a new violation does.
    const auto unexpected = Unexpected(LayerViolations(ProductTree()), RuleFamily::Layers);
    EXPECT_TRUE(unexpected.empty()) << Report(unexpected);
}

TEST(HouseRules, BackendHeadersStayInTheirLibrarysFolder) {
    const auto unexpected = Unexpected(BackendViolations(ProductTree()), RuleFamily::Backends);
    EXPECT_TRUE(unexpected.empty()) << Report(unexpected);
}

TEST(HouseRules, ContractHeadersIncludeOnlyEngineCoreAndGameShared) {
    const auto unexpected = Unexpected(ContractViolations(ProductTree()), RuleFamily::Contracts);
    EXPECT_TRUE(unexpected.empty()) << Report(unexpected);
}

TEST(HouseRules, HeadersNeverIncludeThemselvesThroughOthers) {
    const auto unexpected = Unexpected(CycleViolations(ProductTree()), RuleFamily::Cycles);
    EXPECT_TRUE(unexpected.empty()) << Report(unexpected);
}

// A tree of its own, removed at the end.
class ScratchTree {
public:
    // The process id keeps test processes running at the same time apart. Within one process every
    // instance gets the same path, so only one may be alive at a time.
    ScratchTree() : root_(fs::temp_directory_path() / ("nw-house-" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same process id may have left, as stray files would
        // add to the scan. A path that does not exist is no error here.
        fs::remove_all(root_);
    }
    ~ScratchTree() {
        // With an error code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The destructor deletes the folder, so a copy going out of scope would remove it from under
    // the original.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    void Write(const std::string& file, const std::string& text) const {
        // An ofstream does not create missing folders, so the parents have to exist before the
        // file is opened.
        fs::create_directories((root_ / file).parent_path());
        // The stream is a temporary, flushed and closed at the end of this statement, so the text
        // is on disk before any scan reads it.
        std::ofstream(root_ / file) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(HouseRules, EachRuleNamesTheFileAndLineThatBreakIt) {
    ScratchTree tree;
    // Each file with its include lines; a trailing comment names the lines that break a rule.
    const std::vector<std::pair<std::string, std::string>> files{
        {"engine/EngineTypes.h", ""},
        {"engine/EngineTypes.cpp", R"(#include "engine/platform/Window.h")"},
        {"engine/platform/Window.h", ""},
        {"engine/platform/sdl/Window.cpp", "#include <SDL.h>\n#include <sqlite3.h>"},  // 2 backend
        {"engine/input/Keys.h", ""},
        {"engine/input/Keys.cpp",
         "#include \"engine/input/Keys.h\"\n#include \"engine/core/Log.h\"\n"
         "#  include \"engine/platform/Window.h\""},                         // 3 layers
        {"engine/core/Log.h", R"(#include "engine/EngineTypes.h")"},         // 1 layers
        {"engine/widgets/Knob.h", R"(#include "engine/core/Log.h")"},        // 1 layers
        {"engine/level/Plan.cpp", R"(#include "tests/support/Fixture.h")"},  // 1 layers
        {"engine/tween/Ease.h", "/* usage:\n#include \"engine/platform/Window.h\"\n*/"},
        {"engine/render/Mesh.cpp", "#include <glm/glm.hpp>\n#include <epoxy/gl.h>"},  // 2 backend
        {"engine/ui/imgui/Draw.cpp", "#include <imgui.h>"},
        {"game/world/Door.h", "#pragma once\n#include \"game/world/Lock.h\""},  // 2 cycle
        {"game/world/Lock.h", "#pragma once\n\n#include \"Door.h\""},
        {"game/world/Door.cpp",
         "#include \"engine/physics/Rigidbody.h\"\n#include \"app/Boot.h\"\n"
         "#include <tools/levelviewer/Viewer.h>"},  // 2 and 3 layers
        {"game/shared/contracts/IDoor.h",
         "#include <vector>\n#include \"engine/core/Ref.h\"\n#include \"game/shared/ItemEnums.h\"\n"
         "#include \"engine/physics/Rigidbody.h\"\n#include <glm/glm.hpp>"},  // 4 and 5 contracts
        {"tools/levelviewer/Viewer.h",
         "#include \"game/world/Door.h\"\n#include \"app/Boot.h\""},  // 2 layers
        {"app/Boot.h", ""},
        {"app/Boot.cpp",
         "#include \"tools/levelviewer/Viewer.h\"\n#include <SDL2/SDL_events.h>"},  // 2 backend
        {"tests/support/Fixture.h", ""},
    };
    for (const auto& [file, text] : files) tree.Write(file, text);
    using Location = std::tuple<RuleFamily, std::string, int>;
    // A violation is identified by family, file and line only; the wording of `why` can change
    // without touching this table.
    const std::set<Location> expected{
        {RuleFamily::Backends, "engine/platform/sdl/Window.cpp", 2},
        {RuleFamily::Layers, "engine/input/Keys.cpp", 3},
        {RuleFamily::Layers, "engine/core/Log.h", 1},
        {RuleFamily::Layers, "engine/widgets/Knob.h", 1},
        {RuleFamily::Layers, "engine/level/Plan.cpp", 1},
        {RuleFamily::Backends, "engine/render/Mesh.cpp", 2},
        {RuleFamily::Cycles, "game/world/Door.h", 2},
        {RuleFamily::Layers, "game/world/Door.cpp", 2},
        {RuleFamily::Layers, "game/world/Door.cpp", 3},
        {RuleFamily::Contracts, "game/shared/contracts/IDoor.h", 4},
        {RuleFamily::Contracts, "game/shared/contracts/IDoor.h", 5},
        {RuleFamily::Layers, "tools/levelviewer/Viewer.h", 2},
        {RuleFamily::Backends, "app/Boot.cpp", 2},
    };

    // The scratch tests/support/Fixture.h is not among the scanned files, but it exists under the
    // root, so the include in Plan.cpp resolves to it.
    const SourceTree scanned = ScanSourceTree(tree.root(), kProductFolders);
    std::vector<Violation> found;
    // The four rules have the same signature, which lets the braced list deduce one pointer type.
    // The vector each returns lives until its inner loop ends, so its elements can be moved out.
    for (auto rule : {&LayerViolations, &BackendViolations, &ContractViolations, &CycleViolations})
        for (Violation& v : rule(scanned)) found.push_back(std::move(v));
    std::set<Location> locations;
    for (const Violation& v : found) locations.insert({v.family, v.file, v.line});
    EXPECT_EQ(locations, expected) << Report(found);
    // The set above merges repeats, so the count is compared too: one of the 13 violations
    // reported twice would leave 13 locations but 14 entries in `found`.
    EXPECT_EQ(found.size(), expected.size()) << "each once\n" << Report(found);

    // With no violations given, no allowance can match, so each Layers entry of the table must
    // come back as stale. The comparison also holds for a table without such entries, as 0 against
    // 0.
    const auto stale = Unexpected({}, RuleFamily::Layers);
    const auto allowances = std::count_if(kTemporaryAllowances.begin(), kTemporaryAllowances.end(),
                                          [](const auto& a) { return a.family == RuleFamily::Layers; });
    EXPECT_EQ(static_cast<std::ptrdiff_t>(stale.size()), allowances)
        << "an allowance that no longer matches is reported";
}

TEST(HouseRules, AScanOfAMissingFolderFailsInsteadOfPassingClean) {
    ScratchTree tree;
    tree.Write("engine/core/Log.h", "");
    // Only engine/ exists here, so the scan gets through the first folder and throws on game/, the
    // second.
    EXPECT_THROW(ScanSourceTree(tree.root(), kProductFolders), std::runtime_error);
}

}  // namespace
}  // namespace nw::house
