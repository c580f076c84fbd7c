#pragma once
// Every random choice of the game goes through a RandomSource, so a seed reproduces a board.

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class RandomSource {
public:
    RandomSource();  // seeded from the clock
    explicit RandomSource(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // A whole number from minInclusive up to, not including, maxExclusive; minInclusive when the range is
    // empty.
    int Range(int minInclusive, int maxExclusive);
    // A float from min to max, both included.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value();

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            const int j = Range(0, i + 1);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }

private:
    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
};

// The one shared source the game draws from unless a caller names its own; tests seed it.
class Random {
public:
    static RandomSource& Shared();
    static void InitState(std::uint32_t seed) { Shared().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Shared().Range(minInclusive, maxInclusive);
    }
    static float value() { return Shared().Value(); }
};

}  // namespace engine
