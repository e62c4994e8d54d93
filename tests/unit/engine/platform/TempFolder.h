/*
 * Gives tests a private folder and temporary environment values that are undone by destructors, so
 * a test that ends early still cleans up, along with whole-file reading and writing in binary mode
 * so that bytes pass through unchanged.
 */
#pragma once
// Test helpers: a fresh folder removed at the end of the test, and an environment variable set (or
// unset) for the test's duration.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace nw::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightward-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place. On failure path_ stays empty, and the
        // destructor then removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, since setenv may invalidate the pointer getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace nw::test
