/*
 * Makes the separately seeded generators behind RandomHelper's shuffles.
 */
#include "game/core/RandomHelper.h"

#include "engine/core/Random.h"

namespace nw::game {

std::mt19937 RandomHelper::FreshGenerator() {
    const std::uint64_t seed = nw::Random::FreshSeed();
    // seed_seq works on 32-bit words, so both halves are passed to keep the whole seed.
    std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    return std::mt19937(seeds);
}

}  // namespace nw::game
