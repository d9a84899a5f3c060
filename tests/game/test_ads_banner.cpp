// The banner: its load schedule until one has loaded, the layout tables, and the level scenes showing it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/AdvertOverlay.h"
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"
#include "game/Project/Pelm/Scripts/Ads/ISBanner.h"
#include "test_boot_support.h"

using namespace boot_support;
using namespace Project::Pelm::Scripts::Ads;

namespace {

// Real seconds of every LoadBanner request, counted from the first, over `seconds`.
std::vector<double> RequestTimes(GameHarness& game, double seconds) {
    // The journal is emptied before each frame, so the count covers that frame alone, and several
    // requests in one frame get the same time. Entries a caller wanted from before the call are
    // lost.
    std::vector<double> times;
    const double end = game.world().time().unscaledTime + seconds;
    while (game.world().time().unscaledTime < end) {
        engine::Journal::Clear();
        game.world().Step();
        for (size_t n = Calls("ironSource", "LoadBanner"); n > 0; --n) times.push_back(game.world().time().unscaledTime);
    }
    // Going backwards leaves times[0] to be subtracted from itself last. Forwards it would become
    // zero first and the others would not shift. An empty list skips the loop.
    for (size_t i = times.size(); i-- > 0;) times[i] -= times[0];
    return times;
}

TEST(Banner, ABannerThatNeverLoadsIsAskedForFiveTimesEveryTwentySeconds) {
    GameHarness game(Options(R"({"ironSource": {"banner": {"loadFailures": -1}}})"));
    // The window runs from this call, not from the first request, so that request must come within
    // about a second for the one at +44 s to fit. Bursts of five, one second apart, start at 0, 20
    // and 40.
    auto times = RequestTimes(game, 45.0);
    std::vector<double> expected = {0, 1, 2, 3, 4, 20, 21, 22, 23, 24, 40, 41, 42, 43, 44};
    ASSERT_GE(times.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.02) << i;
    EXPECT_GT(game.log.Count("Banner is failed to load 606 Banner - No Fill"), 10u);
}

TEST(Banner, TheLoopEndsAfterTheRequestThatLoadsOrWhenTheBannerIsDestroyed) {
    GameHarness game(Options(R"({"ironSource": {"banner": {"loadFailures": 2}}})"));
    // Thirty seconds reach past the 20 second mark where another burst would begin, so a count of
    // three shows that the loop has ended and is not just resting. Two requests fail and the third
    // loads.
    game.world().RunFor(30.0);
    EXPECT_EQ(Calls("ironSource", "LoadBanner"), 3u) << "no fourth request";
    EXPECT_EQ(Notices("ironSource", "BannerLoaded"), 1u);
    EXPECT_TRUE(game.log.Contains("Banner is loaded "));

    // The journal is shared and a new harness clears it, so the first game's counts have to be
    // read before this.
    GameHarness again(Options(R"({"ironSource": {"banner": {"loadFailures": -1}}})"));
    again.world().RunFor(1.5);
    auto* ads = again.world().FindObjectOfType<AdsService>();
    ads->GetComponent<AdvertisementFactory>()->GetBanner()->Destroy();
    // Clearing here limits the count to requests made after Destroy. The 60 seconds that follow
    // would hold several bursts if the loop were still alive.
    engine::Journal::Clear();
    again.world().RunFor(60.0);
    EXPECT_EQ(Calls("ironSource", "LoadBanner"), 0u);
}

TEST(Banner, LayoutTables) {
    GameHarness game(Options());
    auto* ads = game.world().FindObjectOfType<AdsService>();
    auto banner = std::dynamic_pointer_cast<ISBanner>(ads->GetComponent<AdvertisementFactory>()->GetBanner());
    ASSERT_TRUE(banner);
    using S = engine::sdk::IronSourceBannerSize;
    using P = engine::sdk::IronSourceBannerPosition;
    struct Case {
        BannerSize size;
        BannerPosition position;
        S sdkSize;
        P sdkPosition;
    };
    // Several banner sizes share one SDK size, and the left, centre and right positions collapse
    // into top or bottom. The last row casts numbers to reach the fallbacks, which are the plain
    // banner and the top; an undefined position also gives the top.
    for (Case c : {Case{BannerSize::Banner, BannerPosition::TopCenter, S::Banner, P::Top},
                   Case{BannerSize::ThinBanner, BannerPosition::TopLeft, S::Banner, P::Top},
                   Case{BannerSize::AdaptiveBanner, BannerPosition::TopRight, S::Large, P::Top},
                   Case{BannerSize::AdaptiveFullWidth, BannerPosition::Undefined, S::Large, P::Top},
                   Case{BannerSize::Leaderboard, BannerPosition::BottomCenter, S::Large, P::Bottom},
                   Case{BannerSize::MediumRectangle, BannerPosition::BottomLeft, S::Rectangle, P::Bottom},
                   Case{BannerSize::SmartBanner, BannerPosition::BottomRight, S::Smart, P::Bottom},
                   Case{static_cast<BannerSize>(0), static_cast<BannerPosition>(6), S::Banner, P::Top}}) {
        auto [size, position] = banner->GetBannerProperties(BannerProperties(c.size, c.position));
        EXPECT_EQ(size, c.sdkSize) << static_cast<int>(c.size);
        EXPECT_EQ(position, c.sdkPosition) << static_cast<int>(c.position);
    }
    EXPECT_EQ(game.log.Count("unknown banner"), 2u);
}

TEST(Banner, LevelScenesShowItWhileTheyLast) {
    GameHarness game(Options());
    auto& overlay = engine::sdk::AdvertOverlay::Of(game.world());
    // Waiting for the load first makes the next check meaningful: the banner is ready and still
    // not displayed, so loading alone does not show it.
    StepUntil(game, [] { return Notices("ironSource", "BannerLoaded") > 0; });
    EXPECT_FALSE(overlay.State().bannerVisible) << "the loading screen has none";
    game.OpenLevel(2);
    // The journal is not cleared in this test, so the count also rules out a display call during
    // the loading scene.
    EXPECT_EQ(Calls("ironSource", "DisplayBanner"), 1u);
    EXPECT_TRUE(overlay.State().bannerVisible);
    EXPECT_TRUE(overlay.State().bannerAtTop);
    game.OpenLevel(0);
    EXPECT_EQ(Calls("ironSource", "HideBanner"), 1u);
    EXPECT_FALSE(overlay.State().bannerVisible);
}

}  // namespace
