// The level-end screens in a real level: the win window at a stored level (its texts, the claim's
// feedback, one coin per landing up to the reward, the next level after the flight, the after-level
// interstitial rule), the double claim by advert outcome and on the first level, the reward read once,
// a flight of no coins, and the defeat window's retry with and without an interstitial.
#include "game/Project/Vosk/Scripts/SubGameServices/UIService.h"
#include "test_windows_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class Win : public WindowsLevel {
protected:
    // Several cases play at stored level 3, Sort's gain level: its unlock window is not theirs to answer.
    const std::map<std::string, int> sortGained = {{"IsSortPowerGained", 1}};
    std::string SpriteName(const std::string& object) {
        const engine::Sprite* s = SpriteOf(object);
        return s ? s->name : std::string();
    }
    QueueCollectionAnimation* Flight() { return world().FindObjectOfType<QueueCollectionAnimation>(); }
    bool InLoadingScene() { return world().activeSceneIndex() == 0; }
};

TEST_F(Win, TheWinWindowAtAStoredLevelPaysOneCoinPerLandingAndMovesOn) {
    OpenLevel(1, "{}", 5);
    WinAndWaitForTheWindow();
    EXPECT_EQ(world().store().GetInt("LVLPRGRS", 0), 6);
    EXPECT_EQ(TextOf("WinLevel"), "LEVEL 5");
    EXPECT_EQ(TextOf("WinClaimText"), "20");
    EXPECT_EQ(TextOf("WinX2Text"), "40");
    EXPECT_EQ(TextOf("CoinsAfterLevel"), "20");
    EXPECT_EQ(SpriteName("WinClaimX2Icon"), "ad_active");  // the double needs an advert here
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(SpriteName("WinStar" + std::to_string(k)), "star_gold");
    EXPECT_EQ(Blocks(), 1);
    // The decoration bobs while the window is open.
    const float y0 = Object("WinRibbon")->transform().position().y;
    world().RunFor(1.5);
    EXPECT_GT(Object("WinRibbon")->transform().position().y, y0 + 10.0f);

    engine::Journal::Clear();
    world().audio().Clear();
    world().haptics().Clear();
    Click("WinClaim");
    Click("WinClaim");  // one choice per opening
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FinishLevel", "Claim")});
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_EQ(Plays("button"), 1u);

    // The coins land one at a time, each adding its coin.
    std::vector<int> seen;
    double lastLanding = -1.0;
    while (!InLoadingScene() && Now() < 40.0) {
        world().Step();
        if (InLoadingScene()) break;
        const int shown = Coins(0);
        if (seen.empty() ? shown != 0 : shown != seen.back()) {
            seen.push_back(shown);
            lastLanding = Now();
        }
    }
    ASSERT_TRUE(InLoadingScene());
    ASSERT_EQ(seen.size(), 20u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
    // 0.2 s after the last coin the scene fades (0.1 s) and the loading scene follows; no interstitial.
    EXPECT_NEAR(Now() - lastLanding, WinPanel::CloseDelay + 0.1, 3 * kFrame);
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), 0u);
    EXPECT_EQ(Coins(), 20);
}

TEST_F(Win, AnInterstitialFollowsOnlyWhenTheAfterLevelRuleAsks) {
    struct Case {
        bool after, partial;
        std::vector<int> levels;
        bool shown;
    };
    // Winning level 1 raises the counter to 2, and the rule is asked about 2.
    for (const Case& c : {Case{true, true, {2}, true}, Case{true, true, {1, 5}, false}, Case{true, false, {}, true},
                          Case{false, false, {2}, false}}) {
        SCOPED_TRACE(std::string(c.after ? "after" : "none") + (c.partial ? " partial" : ""));
        OpenLevel(1);
        WaitForInterstitial();
        SetInter([&](InterConfig& i) {
            i.AreThereIntersAfterLevels = c.after;
            i.ArePartialInters = c.partial;
            i.LevelsToShowInter = c.levels;
        });
        WinAndWaitForTheWindow();
        Click("WinClaim");
        ASSERT_TRUE(RunUntil([&] { return WinPanel::Instance->IsMovingOn(); }, 5.0));
        ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), c.shown ? 1u : 0u);
    }
}

TEST_F(Win, TheDoubleClaimByAdvertOutcome) {
    struct Case {
        const char* what;
        const char* settings;
        bool waitForAdvert;
        bool paysDouble;
    };
    for (const Case& c : {
             Case{"completed", "{}", true, true},
             Case{"none ready", R"({"ironSource": {"rewarded": {"available": false}}})", false, false},
             Case{"closed without reward", R"({"ironSource": {"rewarded": {"reward": "none"}}})", true, false},
             Case{"adverts not started", R"({"consent": {"latencySeconds": 100000}})", false, false},
         }) {
        SCOPED_TRACE(c.what);
        OpenLevel(1, c.settings, 3, 1, sortGained);
        if (c.waitForAdvert) WaitForRewarded();
        WinAndWaitForTheWindow();
        engine::Journal::Clear();
        world().haptics().Clear();
        Click("WinClaimX2");
        EXPECT_EQ(Events(), std::vector<std::string>{"X2 {}"});
        EXPECT_EQ(Vibrations(), 1u);
        world().RunFor(2.0);  // the punch, and an advert's second on screen
        if (c.paysDouble) {
            EXPECT_EQ(Events(), (std::vector<std::string>{"X2 {}", "Ad {}", "Rewarded {}"}));
            ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
            EXPECT_EQ(Coins(), 40);
            continue;
        }
        // Mended: no watched advert, no payment; the window stays open with both buttons usable.
        EXPECT_EQ(Events(), std::vector<std::string>{"X2 {}"});
        EXPECT_EQ(WinPanel::Instance->Actions()->state(), State::Open);
        EXPECT_EQ(Coins(), INT_MIN);
        Click("WinClaim");
        ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
        EXPECT_EQ(Coins(), 20);
    }
}

TEST_F(Win, TheFirstLevelsDoubleNeedsNoAdvert) {
    OpenLevel(1);
    WinAndWaitForTheWindow();
    EXPECT_EQ(TextOf("WinLevel"), "LEVEL 1");
    EXPECT_TRUE(WinPanel::Instance->IsDoubleWithoutAd());
    EXPECT_EQ(SpriteName("WinClaimX2Icon"), "coins_double");
    engine::Journal::Clear();
    Click("WinClaimX2");
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
    EXPECT_EQ(Events(), std::vector<std::string>{"X2 {}"});
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 0u);
    EXPECT_EQ(Coins(), 40);
}

// Mended: a second tap right after the x2 button, on it or on the claim, changes nothing: one event,
// at most one advert, the double paid once.
TEST_F(Win, ADoubleTapOnX2ChangesNothingMore) {
    struct Case {
        int storedLevel;  // 1 doubles without an advert
        const char* second;
        std::vector<std::string> events;
        size_t adverts;
    };
    const std::vector<std::string> byAdvert = {"X2 {}", "Ad {}", "Rewarded {}"};
    for (const Case& c : {Case{3, "WinClaimX2", byAdvert, 1}, Case{3, "WinClaim", byAdvert, 1},
                          Case{1, "WinClaimX2", {"X2 {}"}, 0}, Case{1, "WinClaim", {"X2 {}"}, 0}}) {
        SCOPED_TRACE(std::to_string(c.storedLevel) + ", then " + c.second);
        OpenLevel(1, "{}", c.storedLevel, 1, sortGained);
        if (c.adverts) WaitForRewarded();
        WinAndWaitForTheWindow();
        engine::Journal::Clear();
        world().haptics().Clear();
        Click("WinClaimX2");
        Click(c.second);
        EXPECT_EQ(Vibrations(), 1u);
        ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 8.0));
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), c.adverts);
        EXPECT_EQ(Coins(), 40);
    }
}

TEST_F(Win, TheRewardIsReadOnceAndAFlightOfNoCoinsMovesOnAtOnce) {
    // Mended: a change of the tuning while the window is open does not change what it pays.
    OpenLevel(1, "{}", 3, 1, sortGained);
    WinAndWaitForTheWindow();
    SetCurrency([](CurrencyConfig& c) { c.WinRewardAmount = 99; });
    Click("WinClaim");
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
    EXPECT_EQ(Coins(), 20);

    // Mended: no coins to fly; the level moves on 0.2 s after the claim's follow-up, adding nothing.
    OpenLevel(1, "{}", 3, 1, sortGained);
    SetCurrency([](CurrencyConfig& c) { c.WinRewardAmount = 0; });
    WinAndWaitForTheWindow();
    EXPECT_EQ(TextOf("WinClaimText"), "0");
    double claimed = -1.0;
    engine::Subscription landed(Flight()->OnComplete, [&] { claimed = Now(); });
    const double tap = Now();
    Click("WinClaim");
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
    EXPECT_NEAR(claimed - tap, 0.4, 3 * kFrame);
    EXPECT_NEAR(Now() - claimed, WinPanel::CloseDelay + 0.1, 3 * kFrame);
    EXPECT_EQ(Coins(), INT_MIN);

    // A large reward flies a bounded number of pictures that still add exactly the reward.
    OpenLevel(1, "{}", 3, 1, sortGained);
    SetCurrency([](CurrencyConfig& c) { c.WinRewardAmount = 1234; });
    WinAndWaitForTheWindow();
    Click("WinClaim");
    world().RunFor(0.6);
    EXPECT_EQ(Flight()->CoinPictures(), QueueCollectionAnimation::MaxCollectibles);
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
    EXPECT_EQ(Coins(), 1234);
}

class Defeat : public WindowsLevel {
protected:
    void LoseLevelFour() {
        ASSERT_EQ(ParkingService::Instance->CheckForFreeAdSlot(), nullptr);
        FillSlotsUselessly(static_cast<int>(ParkingService::Instance->Slots().size()));
        ASSERT_TRUE(RunUntil([] { return DefeatPanel::Instance->Actions()->state() == PopUpsActions::State::Open; }, 3.0));
    }
};

TEST_F(Defeat, RetryWithoutAnInterstitialReplaysTheLevelThroughTheLoadingScreen) {
    OpenLevel(4, R"({"ironSource": {"interstitial": {"loadFailures": -1}}})");
    LoseLevelFour();
    engine::Journal::Clear();
    world().haptics().Clear();
    world().audio().Clear();
    const double tap = Now();
    Click("DefeatRetry");
    Click("DefeatRetry");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Level", "Retry")});
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 0; }, 3.0));
    // Punch 0.15 s, close 0.15 s, follow-up 0.1 s, fade 0.1 s.
    EXPECT_NEAR(Now() - tap, 0.5, 3 * kFrame);
    EXPECT_EQ(world().store().GetInt("LVLPRGRS", 1), 1);
}

TEST_F(Defeat, RetryWithAnInterstitialPunchesOnlyAfterItHasClosed) {
    OpenLevel(4);
    WaitForInterstitial();
    LoseLevelFour();
    engine::Button* retry = ButtonOf("DefeatRetry");
    Click("DefeatRetry");
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), 1u);
    world().RunFor(0.5);
    EXPECT_FLOAT_EQ(retry->transform().localScale().x, 1.0f);  // no punch yet
    EXPECT_EQ(DefeatPanel::Instance->Actions()->state(), State::Open);
    ASSERT_TRUE(RunUntil([] { return boot_support::Notices("ironSource", "InterstitialClosed") > 0; }, 3.0));
    const double closed = Now();
    world().RunFor(0.15);
    EXPECT_GT(retry->transform().localScale().x, 1.1f);
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 0; }, 3.0));
    EXPECT_NEAR(Now() - closed, 0.5, 4 * kFrame);
}

}  // namespace
}  // namespace windows_test
