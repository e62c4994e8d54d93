#pragma once
// Runs the built nightward executable as a user would and keeps what it printed.
//
//   const nw::test::Outcome run = nw::test::Nightward("--headless --scene sandbox --frames 10");
//   EXPECT_EQ(run.exitCode, 0) << run.output;
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace nw::test {

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `environment` goes before the command, e.g. "env -u DISPLAY".
inline Outcome Nightward(const std::string& args, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(NIGHTWARD_BINARY) + " " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The hash a `--state-hash` run printed, or "" when it failed or printed none.
inline std::string StateHashOf(const Outcome& run) {
    const auto at = run.output.find("state hash ");
    if (run.exitCode != 0 || at == std::string::npos) return "";
    return run.output.substr(at + 11, 16);
}

}  // namespace nw::test
