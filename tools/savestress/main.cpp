// nightward-savestress --trials N [--dir DIR] [--seed S]
// Kills a process that is writing the save store, over and over, and checks the store every time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/savestress/SaveStress.h"

namespace {
// Returns 2 for main to pass on, apart from the 1 that reports a failed run.
int Usage() {
    std::fprintf(stderr,
                 "usage: nightward-savestress [--trials N] [--dir DIR] [--seed S] [--max-delay-us US]\n"
                 "  --trials N         trials to run (default 100)\n"
                 "  --dir DIR          keep the store in DIR (default: a temporary folder)\n"
                 "  --seed S           repeat a run's kill timings\n"
                 "  --max-delay-us US  latest kill after the writer starts (default 25000)\n");
    return 2;
}

// Accepts text only if all of it is consumed: "12" passes, while "12x" and an empty string fail.
bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}
}  // namespace

// Options come as name and value pairs. An unknown name, a missing value and a rejected number all
// end in Usage, before any trial runs.
int main(int argc, char** argv) {
    nw::savestress::SaveStressOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        long long n = 0;
        const bool hasValue = i + 1 < argc;
        if (arg == "--trials" && hasValue && ParseNumber(argv[i + 1], n) && n >= 0 && n <= 100000000) {
            options.trials = static_cast<int>(n);
        } else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], n)) {
            // A negative number wraps to a large unsigned seed, and 0 asks for a random one.
            options.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--max-delay-us" && hasValue && ParseNumber(argv[i + 1], n) && n >= 0 &&
                   n < 10000000) {
            options.maxKillDelayMicroseconds = static_cast<int>(n);
        } else if (arg == "--dir" && hasValue) {
            options.folder = argv[i + 1];
        } else {
            return Usage();
        }
        // Steps over the value just used; the loop's own increment then reaches the next name.
        ++i;
    }
    const auto result = nw::savestress::RunSaveStress(options);
    for (const auto& problem : result.problems) std::printf("%s\n", problem.c_str());
    std::printf("trials: %d\ncorrupt: %d\n", result.trials, result.corrupt);
    if (result.writerFailures > 0) std::printf("writer failures: %d\n", result.writerFailures);
    // Writer failures also fail the run, even if every store checked was sound, because those
    // trials did not test a kill.
    return (result.corrupt == 0 && result.writerFailures == 0) ? 0 : 1;
}
