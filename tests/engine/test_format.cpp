// Numbers as the overlays show them (banker's rounding, two decimals whatever the locale), the flip-book's
// frame table, and GUIDs for names that must never repeat.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "engine/anim/FlipBook.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "guid_support.h"
#include "locale_support.h"

using namespace engine;

namespace {

TEST(Format, RoundsHalvesToTheEvenInteger) {
    struct Row {
        double value;
        int rounded;
    };
    const Row rows[] = {{59.5, 60}, {58.5, 58}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                        {59.49999, 59}, {58.50001, 59}, {150.0, 150}, {0.0, 0}, {1e300, INT_MAX}, {-1e300, INT_MIN},
                        {std::numeric_limits<double>::infinity(), INT_MAX}, {std::nan(""), 0}};
    for (const Row& r : rows) EXPECT_EQ(RoundToEven(r.value), r.rounded) << r.value;
}

TEST(Format, TwoDecimalsWithAPointWhateverTheLocale) {
    std::string zero, third, half, big, none, negative;
    {
        enginetest::CommaLocale comma;
        zero = FormatFixed(0.0, 2);
        third = FormatFixed(112.0 / 3.0, 2);
        half = FormatFixed(48.0, 2);
        big = FormatFixed(1234567.891, 2);
        none = FormatFixed(59.6, 0);
        negative = FormatFixed(2.5, -3);
    }
    EXPECT_EQ(zero, "0.00");
    EXPECT_EQ(third, "37.33");
    EXPECT_EQ(half, "48.00");
    EXPECT_EQ(big, "1234567.89");
    EXPECT_EQ(none, "60");
    EXPECT_EQ(negative, "2");
}

TEST(FlipBook, FramesPlayInTurnAndNeverPastTheLast) {
    const FlipBook book(4, 1.0f);  // a quarter second a frame
    ASSERT_TRUE(book.playable());
    EXPECT_FLOAT_EQ(book.timePerFrame(), 0.25f);
    struct Row {
        float timeLeft;
        int frame;
    };
    const Row rows[] = {{1.0f, 0}, {0.99f, 0}, {0.76f, 0}, {0.74f, 1}, {0.5f, 2}, {0.26f, 2}, {0.24f, 3},
                        {0.0f, 3}, {-0.3f, 3}, {1.5f, 0}};
    for (const Row& r : rows) EXPECT_EQ(book.FrameAt(r.timeLeft), r.frame) << r.timeLeft;

    // Nothing to play: no frames, or a cycle of no length; the frame asked for is still a valid index.
    for (const FlipBook& none : {FlipBook(0, 1.0f), FlipBook(3, 0.0f), FlipBook(3, -1.0f), FlipBook(-2, 1.0f), FlipBook()}) {
        EXPECT_FALSE(none.playable());
        EXPECT_EQ(none.FrameAt(0.1f), 0);
    }
    const FlipBook one(1, 0.5f);
    EXPECT_EQ(one.FrameAt(0.0f), 0);
    EXPECT_EQ(one.FrameAt(0.49f), 0);
}

TEST(Guid, ThirtySixCharactersOfLowerCaseHexAndNeverTheSame) {
    std::set<std::string> seen;
    // An installed seed makes every generator repeat; names of files must not.
    Rng::InstallSeed(7);
    for (int i = 0; i < 200; ++i) {
        const std::string g = NewGuid();
        EXPECT_TRUE(enginetest::IsGuidForm(g)) << g;
        EXPECT_EQ(g[14], '4') << g;  // a random GUID
        EXPECT_NE(std::string_view("89ab").find(g[19]), std::string_view::npos) << g;
        seen.insert(g);
    }
    Rng::ClearSeed();
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
