// Generators: installed seeds make a run repeat; ranges hold their ends.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {
// The installed seed outlives the test that set it. Clearing it in a destructor also covers a test
// that leaves early on a failed ASSERT.
struct SeedReset {
    ~SeedReset() { Rng::ClearSeed(); }
};

// Takes the generator by reference, so the draws move the caller's generator on.
std::vector<int> Draw(Rng& rng, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.Next());
    return out;
}
}  // namespace

TEST(Random, InstalledSeedRepeatsTheWholeRun) {
    SeedReset reset;
    auto run = [] {
        // Installing the seed again restarts the sequence, which is why a second run matches the
        // first. Random::Range repeats too, so the shared generator is restarted along with it.
        Rng::InstallSeed(1234);
        Rng a, b;  // two generators in a row get different, repeatable seeds
        std::vector<int> out = Draw(a, 8);
        auto more = Draw(b, 8);
        out.insert(out.end(), more.begin(), more.end());
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000000));
        return out;
    };
    auto first = run();
    Random::Value();  // touching the shared generator in between changes nothing
    auto second = run();
    EXPECT_EQ(first, second);
    // The first eight numbers came from a and the next eight from b, so this compares the two
    // generators of one run.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 8), std::vector<int>(first.begin() + 8, first.begin() + 16));

    Rng::InstallSeed(99);
    Rng other;
    EXPECT_NE(Draw(other, 8), std::vector<int>(first.begin(), first.begin() + 8));

    Rng::ClearSeed();
    Rng fresh1, fresh2;
    EXPECT_NE(Draw(fresh1, 8), Draw(fresh2, 8));
    // Draw needs an lvalue, which the dereferenced pointer gives and a plain temporary would not.
    // The pointer lives until the end of the full expression.
    EXPECT_EQ(Draw(*std::make_unique<Rng>(7), 4), Draw(*std::make_unique<Rng>(7), 4));
}

TEST(Random, RangesKeepTheirEnds) {
    Rng rng(42);
    std::set<int> small;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Next(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        small.insert(v);
        ASSERT_GE(rng.Next(), 0);
        int m = rng.Next(6);
        ASSERT_TRUE(m >= 0 && m < 6);
        double d = rng.NextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
        // Float ranges may return their upper end, while the integer ranges above and below stop
        // one short of it.
        float f = rng.Range(1.5f, 2.5f);
        ASSERT_TRUE(f >= 1.5f && f <= 2.5f);
        float s = Random::Range(-1.0f, 1.0f);
        ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        int r = Random::Range(10, 12);
        ASSERT_TRUE(r == 10 || r == 11);
        float u = Random::Value();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
    }
    // 2000 draws over five values leave practically no chance of missing one, so the set shows
    // that both -2 and 2 come up and 3 does not.
    EXPECT_EQ(small, (std::set<int>{-2, -1, 0, 1, 2}));

    // Empty or inverted ranges give their lower bound; full int span does not overflow.
    EXPECT_EQ(rng.Next(5, 5), 5);
    EXPECT_EQ(rng.Next(5, 1), 5);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(-3), 0);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
    // The width of this range is 2^32 - 1, which does not fit in an int. Seeing both signs in 64
    // draws shows the range was not cut down to one half.
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        int v = rng.Next(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, SeedingFromManyThreadsIsSafe) {
    SeedReset reset;
    Rng::InstallSeed(5);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector is not
    // resized under them.
    std::vector<int> firsts(8);
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                Rng rng;
                // Each pass overwrites the last, so what remains is the first number of the
                // thread's 200th generator.
                firsts[t] = rng.Next();
                Random::Range(0, 10);
            }
        });
    }
    // The joins must come before firsts is read, since they make the threads' writes visible here.
    for (auto& th : threads) th.join();
    // Each thread's last generator came from a distinct point of the sequence.
    EXPECT_EQ(std::set<int>(firsts.begin(), firsts.end()).size(), firsts.size());
}
