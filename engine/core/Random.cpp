/*
 * Draws numbers from a Mersenne Twister whose sequence follows from its seed and the order of
 * calls. Nothing here locks, so threads sharing a source must synchronise themselves.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

RandomSource::RandomSource() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high half of the clock count into the low 32 bits, which are all the seed keeps.
    Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void RandomSource::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 6) gives 0 to 5.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const float t =
        static_cast<float>(engine_() - engine_.min()) / static_cast<float>(engine_.max() - engine_.min());
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float RandomSource::Value() {
    return Range(0.0f, 1.0f);
}

RandomSource& Random::Shared() {
    static RandomSource source;
    return source;
}

}  // namespace engine
