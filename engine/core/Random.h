#pragma once
// The engine's shared, seedable random source (xoshiro128**). Its own distributions keep results
// identical across standard libraries, so a seeded run repeats exactly.
#include <array>
#include <cstdint>

namespace nw {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0x6e6967687477ULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Integer in [minimum, maximum); minimum when the range is empty.
    int Range(int minimum, int maximum);
    // Real in [minimum, maximum], both ends reachable.
    float Range(float minimum, float maximum);
    // Real in [0, 1].
    float Value();
    // The generator's whole state: equal states give equal sequences.
    std::array<std::uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

private:
    std::uint32_t s_[4]{};
};

// Static access to the current engine's source.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minimum, int maximum);
    static float Range(float minimum, float maximum);
    static float Value();
    static std::uint32_t NextU32();
    static RandomSource& Source();
    // A seed for a generator made afresh: a new one on every call, from the system's entropy, or
    // from the engine's own repeatable stream when the run must repeat (EngineOptions). Never moves
    // the shared source.
    static std::uint64_t FreshSeed();
};

}  // namespace nw
