// Every input kept for a fuzz target runs through it as an ordinary test, in the plain and the
// sanitized suites: its seed corpus (tests/fuzz/corpus/<target>/) and the crashes found and fixed
// since (tests/fuzz/crashes/<target>/). Each must be read or refused cleanly: an exception that
// escapes the target fails the test, naming the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace nw::fuzz {

namespace {

struct Target {
    std::string name;  // "floor-plan": the folder name of its inputs
    Entry entry = nullptr;
};

std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

// "FloorPlan" -> "floor-plan"
std::string FolderName(std::string_view entryName) {
    std::string out;
    for (char c : entryName) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!out.empty()) out += '-';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FuzzReplay, EveryKeptInputIsReadOrRefusedCleanly) {
    const Target& target = Targets()[GetParam()];
    const std::filesystem::path root = std::filesystem::path(NIGHTWARD_TEST_DATA_DIR).parent_path() / "fuzz";
    const auto corpus = FilesIn(root / "corpus" / target.name);
    EXPECT_FALSE(corpus.empty()) << "no seed corpus in " << (root / "corpus" / target.name);
    auto inputs = corpus;
    for (const auto& crash : FilesIn(root / "crashes" / target.name)) inputs.push_back(crash);
    for (const auto& file : inputs) {
        const std::string bytes = ReadBytes(file);
        try {
            target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << file.lexically_relative(root).string() << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << file.lexically_relative(root).string() << ": an exception of unknown type";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::Range<std::size_t>(0, Targets().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string name = Targets()[param.param].name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace

void RegisterReplayTarget(const char* name, Entry entry) {
    Targets().push_back({FolderName(name), entry});
    std::sort(Targets().begin(), Targets().end(),
              [](const Target& a, const Target& b) { return a.name < b.name; });
}

}  // namespace nw::fuzz
