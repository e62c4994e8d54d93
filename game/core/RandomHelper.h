#pragma once
// Random draws for game code, from the engine's shared (seedable) source, except the shufflers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace nw::game {

class RandomHelper {
public:
    // From minimum up to but excluding maximum; minimum when the range is empty.
    static int Range(int minimum, int maximum) { return nw::Random::Range(minimum, maximum); }
    static int Range(int maximumRange) { return nw::Random::Range(0, maximumRange); }
    // From minimum to maximum, both included.
    static float Range(float minimum, float maximum) { return nw::Random::Range(minimum, maximum); }

    // A draw from 0 to 100 falls below 45.
    static bool IsRateUp() { return IsRateUp(45.0f); }
    // A draw from 0 to 100 falls below minimumRate.
    static bool IsRateUp(float minimumRate) { return Range(0.0f, 100.0f) < minimumRate; }

    // The element at a random index; a default value for an empty list.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

    // A shuffled copy; the input is left as it is. Each call seeds its own generator afresh
    // (Random::FreshSeed), so the order differs from call to call, and from run to run in the game;
    // a run that must repeat (a replay, a test) repeats it.
    template <class T>
    static std::vector<T> RandomArray(const std::vector<T>& array) {
        return Shuffled(array);
    }
    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& list) {
        return Shuffled(list);
    }

private:
    // A general-purpose generator with a fresh seed.
    static std::mt19937 FreshGenerator();

    // One non-negative key per element, then a stable sort by key.
    template <class T>
    static std::vector<T> Shuffled(const std::vector<T>& source) {
        std::mt19937 generator = FreshGenerator();
        std::uniform_int_distribution<std::int32_t> keyOf(0, INT32_MAX - 1);
        std::vector<std::pair<std::int32_t, std::size_t>> keyed;
        keyed.reserve(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) keyed.emplace_back(keyOf(generator), i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(source.size());
        for (const auto& entry : keyed) result.push_back(source[entry.second]);
        return result;
    }
};

}  // namespace nw::game
