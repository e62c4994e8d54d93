/*
 * Produces repeatable random numbers from a state of four 32-bit words. Seed fills the state,
 * NextU32 advances it, and Value and both Range forms are built on NextU32, so the order and
 * number of calls decide what later calls return. The static Random functions forward to the
 * current engine's source, apart from FreshSeed, which leaves that source alone.
 */
#include "engine/core/Random.h"

#include <cassert>
#include <chrono>
#include <random>

#include "engine/core/Engine.h"

namespace nw {

namespace {
// Advances x as well as returning a mixed value, so two calls in a row on the same variable give
// Seed two different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
// k must lie in 1..31: a shift by 32 is undefined for a 32-bit value.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros, as the steps in NextU32 just shift, rotate
    // and xor it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomSource::NextU32() {
    // The result is taken from the state before it is advanced.
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int minimum, int maximum) {
    // An empty range returns without a draw, so the sequence does not move.
    if (maximum <= minimum) return minimum;
    // Widened to 64 bits first, because the span from a very low minimum to a very high maximum
    // overflows int. For Range(0, 10), a draw of 0x80000000 is half of 2^32 and gives 5; the
    // largest draw gives 9.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximum) - minimum);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth caring about.
    const auto offset = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minimum + static_cast<std::int64_t>(offset));
}

float RandomSource::Value() {
    // 24 bits give every float step in [0, 1] and make 1 itself reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float minimum, float maximum) {
    const float u = Value();
    // Returns the maximum exactly, where the formula below could miss it by rounding. One draw is
    // used even when both ends are equal.
    if (u >= 1.0f) return maximum;
    return minimum + (maximum - minimum) * u;
}

RandomSource& Random::Source() {
    Engine* engine = Engine::Current();
    // The assert disappears in builds with NDEBUG, so callers must make sure an engine exists.
    assert(engine && "Random needs a running engine");
    return engine->random;
}
void Random::InitState(std::uint64_t seed) { Source().Seed(seed); }
int Random::Range(int minimum, int maximum) { return Source().Range(minimum, maximum); }
float Random::Range(float minimum, float maximum) { return Source().Range(minimum, maximum); }
float Random::Value() { return Source().Value(); }
std::uint32_t Random::NextU32() { return Source().NextU32(); }

std::uint64_t Random::FreshSeed() {
    Engine* engine = Engine::Current();
    if (engine && engine->options.repeatableFreshSeeds) {
        // The high half is drawn in its own statement because the operands of | have no fixed
        // evaluation order, and a repeatable seed needs one.
        const std::uint64_t high = engine->freshSeeds.NextU32();
        return high << 32 | engine->freshSeeds.NextU32();
    }
    // Some systems give a fixed random_device sequence; the clock keeps seeds apart there too.
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 | device()) ^ ticks;
}

}  // namespace nw
