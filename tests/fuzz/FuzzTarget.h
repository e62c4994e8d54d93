#pragma once
// What every fuzz target shares. A target is one file with one entry:
//
//   NW_FUZZ_TARGET(FloorPlan) {            // corpus in tests/fuzz/corpus/floor-plan/
//       const std::string_view text = fuzz::Text(data, size);
//       ...                                // refusals are fine; a broken promise is fuzz::Fault
//       return 0;
//   }
//
// In the fuzz build (clang, libFuzzer, NIGHTWARD_FUZZ_TARGET) each file is a program of its own and the
// entry is libFuzzer's LLVMFuzzerTestOneInput. The replay test (tests/fuzz/replay) compiles every
// target into one executable, where each entry gets a name of its own and registers itself.
//
// A target lets any exception other than the reader's own refusal escape: libFuzzer records the input
// as a crash, the replay test fails naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace nw::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A promise the code under test broke on this input (a value that reads back differently, an input
// neither accepted nor refused).
struct Fault : std::logic_error {
    using std::logic_error::logic_error;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of the process's own under the temporary folder, emptied for each input and removed when
// the process ends normally.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                ("nightward-fuzz-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes everything inside but `keep` (a name directly inside).
    void Clear(std::string_view keep = {}) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            if (keep.empty() || entry.path().filename() != keep) std::filesystem::remove_all(entry.path());
    }

    // Writes `bytes` to `relative`, making folders as needed.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write the scratch file " + file.string());
        return file;
    }

private:
    std::filesystem::path path_;
};

// The replay test's list of targets; `name` is the entry's name ("FloorPlan").
void RegisterReplayTarget(const char* name, Entry entry);

struct ReplayRegistration {
    ReplayRegistration(const char* name, Entry entry) { RegisterReplayTarget(name, entry); }
};

}  // namespace nw::fuzz

#ifdef NIGHTWARD_FUZZ_TARGET
#define NW_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define NW_FUZZ_TARGET(name)                                                       \
    static int Fuzz##name(const std::uint8_t* data, std::size_t size);             \
    static const ::nw::fuzz::ReplayRegistration kReplay##name{#name, &Fuzz##name}; \
    static int Fuzz##name(const std::uint8_t* data, std::size_t size)
#endif
