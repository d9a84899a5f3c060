#include "engine/core/Random.h"

#include <mutex>
#include <optional>
#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Where unseeded generators take their seeds from; guarded, since generators may be made on any thread.
struct SeedSource {
    std::mutex mutex;
    std::optional<std::uint64_t> sequence;  // next state of the installed seed's sequence
    std::random_device device;

    std::uint64_t NextLocked() {
        if (sequence) return SplitMix64(*sequence);
        return (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
    }
    std::uint64_t Next() {
        std::lock_guard lock(mutex);
        return NextLocked();
    }
};

SeedSource& Source() {
    static SeedSource source;
    return source;
}

struct Shared {
    std::mutex mutex;
    Rng rng;
};

Shared& SharedRng() {
    static Shared shared;
    return shared;
}

}  // namespace

Rng::Rng() { Seed(Source().Next()); }
Rng::Rng(std::uint64_t seed) { Seed(seed); }

void Rng::Seed(std::uint64_t seed) {
    // SplitMix64 spreads any seed (0 included) over a state that is never all zeroes.
    for (auto& word : s_) word = SplitMix64(seed);
}

void Rng::InstallSeed(std::uint64_t seed) {
    // Made first, so that its own first seed does not use up a value of the sequence.
    Shared& s = SharedRng();
    std::uint64_t shared;
    {
        std::lock_guard lock(Source().mutex);
        Source().sequence = seed;
        shared = Source().NextLocked();
    }
    std::lock_guard lock(s.mutex);
    s.rng = Rng(shared);
}

void Rng::ClearSeed() {
    {
        std::lock_guard lock(Source().mutex);
        Source().sequence.reset();
    }
    Shared& s = SharedRng();
    Rng fresh;
    std::lock_guard lock(s.mutex);
    s.rng = fresh;
}

bool Rng::HasInstalledSeed() {
    std::lock_guard lock(Source().mutex);
    return Source().sequence.has_value();
}

std::uint64_t Rng::NextUInt64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Rng::Next() { return static_cast<int>(NextUInt64() >> 33); }

int Rng::Next(int maxExclusive) { return Next(0, maxExclusive); }

int Rng::Next(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    const std::uint64_t range = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Rejection keeps every value equally likely (plain modulo favours the low ones).
    const std::uint64_t threshold = (0 - range) % range;
    std::uint64_t r;
    do r = NextUInt64();
    while (r < threshold);
    return static_cast<int>(std::int64_t(minInclusive) + std::int64_t(r % range));
}

double Rng::NextDouble() { return double(NextUInt64() >> 11) * 0x1.0p-53; }

float Rng::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 1] inclusive, so that the upper end can come up as well.
    const float u = float(NextUInt64() >> 40) / float((1u << 24) - 1);
    float v = minInclusive + (maxInclusive - minInclusive) * u;
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

int Random::Range(int minInclusive, int maxExclusive) {
    Shared& s = SharedRng();
    std::lock_guard lock(s.mutex);
    return s.rng.Next(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    Shared& s = SharedRng();
    std::lock_guard lock(s.mutex);
    return s.rng.Range(minInclusive, maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
