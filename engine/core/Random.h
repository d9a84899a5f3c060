#pragma once
// Randomness. Every generator takes a fresh seed from std::random_device, unless a test or the simulator
// installed a seed: then each generator created afterwards takes the next seed of a sequence derived from
// it, so a whole run repeats. The generator is xoshiro256** (small, fast, good statistics).

#include <cstdint>

namespace engine {

class Rng {
public:
    Rng();
    explicit Rng(std::uint64_t seed);

    // Makes every generator created from now on (and the shared one, at once) deterministic.
    static void InstallSeed(std::uint64_t seed);
    // Back to fresh seeds from std::random_device; the shared generator is reseeded too.
    static void ClearSeed();
    static bool HasInstalledSeed();

    std::uint64_t NextUInt64();
    // Non-negative, 31 bits.
    int Next();
    // [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when minInclusive >= maxExclusive.
    int Next(int minInclusive, int maxExclusive);
    // [0, 1)
    double NextDouble();
    // [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);

private:
    void Seed(std::uint64_t seed);
    std::uint64_t s_[4];
};

// The process-wide generator behind the engine's shared random facility.
class Random {
public:
    // [minInclusive, maxExclusive); minInclusive when minInclusive >= maxExclusive.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    static float Value();
};

}  // namespace engine
