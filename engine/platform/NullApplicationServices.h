#pragma once
// Application services for headless runs and tests: nothing reaches the device; every request is
// recorded, and the answers can be set.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ApplicationServices.h"

namespace nw {

class NullApplicationServices final : public ApplicationServices {
public:
    // The answer of SystemLocale; the environment's when unset.
    std::optional<std::string> systemLocale;

    // Argument vectors of the programs a real platform would have started, in order.
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> refusedUrls;
    int quitRequests = 0;
    int lastExitCode = 0;

    std::string SystemLocale() const override {
        return systemLocale ? *systemLocale : ApplicationServices::SystemLocale();
    }
    void Quit(int exitCode = 0) override {
        ++quitRequests;
        lastExitCode = exitCode;
        ApplicationServices::Quit(exitCode);
    }

protected:
    bool Spawn(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return true;
    }
    void OnUrlRefused(std::string_view url) override { refusedUrls.emplace_back(url); }
};

}  // namespace nw
