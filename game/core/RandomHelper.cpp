#include "game/core/RandomHelper.h"

#include <chrono>

namespace nw::game {

std::mt19937 RandomHelper::FreshGenerator() {
    // Some systems give a fixed random_device sequence; the clock keeps seeds apart there too.
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seeds{device(), device(), static_cast<std::uint32_t>(ticks),
                        static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seeds);
}

}  // namespace nw::game
