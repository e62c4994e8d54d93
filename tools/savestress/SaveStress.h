#pragma once
// The save store's kill test. Each trial forks a writer that saves story progress and settings through
// PlayerPrefsManager and the real store file in a tight loop, kills it with SIGKILL at a random
// moment, then reopens the store and checks that it opens cleanly, passes its integrity check, and
// holds only keys the game writes, each with one of the values ever written to it. Every tenth trial
// starts from an empty folder, so kills also land inside the first-launch defaults.
#include <cstdint>
#include <string>
#include <vector>

namespace nw::savestress {

struct SaveStressOptions {
    int trials = 100;
    std::string folder;      // where the store lives; empty: a fresh temporary folder, removed at the end
    std::uint64_t seed = 0;  // 0: a random seed
    int maxKillDelayMicroseconds = 25000;
};

struct SaveStressResult {
    int trials = 0;
    int corrupt = 0;                    // trials after which the store was not sound
    int writerFailures = 0;             // writers that ended on their own before the kill
    std::vector<std::string> problems;  // one line per fault found, for the report
};

SaveStressResult RunSaveStress(const SaveStressOptions& options);

// The faults of a store file left by the writer; empty when it is sound.
std::vector<std::string> CheckSaveStressStore(const std::string& file);

}  // namespace nw::savestress
