#pragma once
// A content folder of a test's own, "<temp>/nw-<label>-<pid>-<suite>-<test>/content", removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace nw::test {

class ScratchContentFolder {
public:
    explicit ScratchContentFolder(const std::string& label) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            label + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        base_ = std::filesystem::temp_directory_path() / ("nw-" + name);
        std::filesystem::remove_all(base_);
        root_ = base_ / "content";
        std::filesystem::create_directories(root_);
    }
    ~ScratchContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    ScratchContentFolder(const ScratchContentFolder&) = delete;
    ScratchContentFolder& operator=(const ScratchContentFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes `text` to `relative` under the root, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

}  // namespace nw::test
