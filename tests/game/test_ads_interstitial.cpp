// Interstitials: the gate, the network test, the real-time cooldown, the wrapper's reloads and the
// after-level rule.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/Device.h"
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"
#include "game/Project/Pelm/Scripts/Ads/IInterstitialToggleService.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ShouldShowInter.h"
#include "test_boot_support.h"

using namespace boot_support;
using Project::Pelm::Scripts::Ads::AdsService;
using Project::Vosk::Scripts::AllRemoteConfigs;

namespace {

// Tests call Boot themselves instead of relying on SetUp, because they need different settings and
// some start several games in turn.
struct Interstitials : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    AdsService* ads = nullptr;
    int callbacks = 0;
    double endedAt = -1.0;
    // Declared after game, so it is destroyed first and the handler is gone before the world it
    // reads.
    engine::Subscription ended;

    void Boot(const std::string& settings = "{}", bool waitForAnAdvert = true) {
        // The subscription is released before the game it listens to. The old game is then
        // destroyed before the new one is built, since a plain assignment would have both alive
        // for a moment.
        ended.Reset();
        game.reset();
        callbacks = 0;
        // Unscaled time does not go below zero, so -1 means that no interstitial has ended yet.
        endedAt = -1.0;
        game = std::make_unique<GameHarness>(Options(settings));
        ads = game->world().FindObjectOfType<AdsService>();
        // A failed assertion leaves Boot but not the calling test.
        ASSERT_NE(ads, nullptr);
        ended = engine::Subscription(ads->InterstitialEnded(), [this] { endedAt = world().time().unscaledTime; });
        // Settings under which no advert becomes ready need waitForAnAdvert false, or this wait
        // has nothing to end it.
        if (waitForAnAdvert) StepUntil(*game, [] { return Notices("ironSource", "InterstitialReady") > 0; });
    }
    engine::World& world() { return game->world(); }
    // The result tells whether a show was started. The callback also runs on a refusal, so
    // callbacks counts answers and not adverts shown.
    bool Try() {
        return ads->TryShowInterstitial([this] { ++callbacks; });
    }
    // Shows one and lets it end.
    void ShowOne() {
        // The time of an earlier advert would satisfy the wait below immediately.
        endedAt = -1.0;
        ASSERT_TRUE(Try());
        StepUntil(*game, [this] { return endedAt >= 0.0; });
    }
};

TEST_F(Interstitials, TheGateTheNetworkAndARealTimeCooldown) {
    Boot();
    // 0.5 goes in and 30 seconds come out, the cooldown measured below.
    ads->SetInterstitialDelay(AllRemoteConfigs::InterstitialDelaySeconds(0.5));
    EXPECT_TRUE(game->log.Contains("SetInterstitialDelay: 30"));

    // Boot has already waited for a ready advert, so the missing network is what refuses this
    // request.
    engine::sdk::Device::Of(world()).SetNetworkReachable(false);
    EXPECT_FALSE(Try());
    EXPECT_EQ(callbacks, 1) << "answered at once without a network";
    engine::sdk::Device::Of(world()).SetNetworkReachable(true);
    EXPECT_EQ(Calls("ironSource", "ShowInterstitial"), 0u);

    engine::Journal::Clear();
    ShowOne();
    EXPECT_EQ(callbacks, 2);
    auto events = Events("Firebase");
    ASSERT_GE(events.size(), 2u);
    // Other events may come earlier; the last two and their order are what count. The size check
    // above keeps end() - 2 inside the list.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), (std::vector<std::string>{"Ad {}", "Interstitial {}"}))
        << "sent when it closes";
    EXPECT_FALSE(ads->IsInterstitialGateOpen());

    // Real time only: the game stands still meanwhile.
    world().time().timeScale = 0.0f;
    const double gameTime = world().time().time;
    const int framesPerSecond = 150;
    // 29 * 150 = 4350 frames make 29 seconds. The tolerance of 1e-3 is smaller than one frame of
    // 1/150 s, so the checks pin the exact frame.
    world().Step(29 * framesPerSecond);
    EXPECT_NEAR(world().time().unscaledTime - endedAt, 29.0, 1e-3);
    EXPECT_FALSE(Try()) << "refused at +29 s";
    // The three answers are the offline refusal, the advert shown and this refusal.
    EXPECT_EQ(callbacks, 3);
    world().Step(framesPerSecond);
    EXPECT_NEAR(world().time().unscaledTime - endedAt, 30.0, 1e-3);
    EXPECT_TRUE(Try()) << "shown at +30 s";
    // Exact equality is meant: with a time scale of 0 the game clock must not move at all.
    EXPECT_EQ(world().time().time, gameTime);
}

TEST_F(Interstitials, ASecondRequestWhileOneShowsIsAnsweredAtOnceAndTheFirstStillEnds) {
    Boot();
    int first = 0, second = 0;
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++first; }));
    // The second request has to arrive with the advert already on screen, not merely asked for.
    StepUntil(*game, [] { return Notices("ironSource", "InterstitialOpened") > 0; });
    EXPECT_FALSE(ads->TryShowInterstitial([&] { ++second; }));
    // The refusal is answered inside the call, while the first callback keeps waiting for its
    // advert to end.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    StepUntil(*game, [this] { return endedAt >= 0.0; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Calls("ironSource", "ShowInterstitial"), 1u);
}

// Delay 0 (the in-app value) reopens the gate at once; a failed show starts the same cooldown and
// sends no analytics; with nothing ready the answer comes at once and nothing starts.
// Mended: the owner-taking form drops its callback once the owner has gone, whether the answer comes at
// once or when the advert ends.
TEST_F(Interstitials, TheOwnerTakingFormDropsTheCallbackOnceTheOwnerHasGone) {
    struct Case {
        const char* what;
        bool network;     // without one the answer comes at once
        bool goneBefore;  // the owner has gone before the call
        bool goneWhile;   // the owner goes while the advert shows
        int called;
    };
    for (const Case& c : {Case{"shown, the owner stays", true, false, false, 1},
                          Case{"shown, the owner goes meanwhile", true, false, true, 0},
                          Case{"refused at once, the owner stays", false, false, false, 1},
                          Case{"refused at once, the owner has gone", false, true, false, 0}}) {
        SCOPED_TRACE(c.what);
        Boot();
        engine::sdk::Device::Of(world()).SetNetworkReachable(c.network);
        // The test keeps its own pointer to the lifeline and just flips the flag, so it is alive
        // that silences the callback and not the object's destruction.
        auto owner = std::make_shared<engine::Lifeline>();
        if (c.goneBefore) owner->alive = false;
        int called = 0;
        // The result follows the network alone: an owner who has gone does not change whether the
        // advert is shown.
        EXPECT_EQ(ads->TryShowInterstitial(owner, [&] { ++called; }), c.network);
        if (c.goneWhile) owner->alive = false;
        // A refused request starts no advert, so there would be no end to wait for.
        if (c.network) StepUntil(*game, [this] { return endedAt >= 0.0; });
        // One more frame gives a late callback the chance to show up before the count is read.
        world().Step();
        EXPECT_EQ(called, c.called);
    }
}

TEST_F(Interstitials, ShowFailuresNothingReadyAndTheZeroDelay) {
    Boot();
    ShowOne();
    EXPECT_TRUE(ads->IsInterstitialGateOpen()) << "a zero cooldown reopens the gate before the handler returns";
    // The notice from Boot is still in the journal, so a second one means that the next advert has
    // loaded.
    StepUntil(*game, [] { return Notices("ironSource", "InterstitialReady") > 1; });
    ShowOne();
    EXPECT_EQ(callbacks, 2);

    Boot(R"({"ironSource": {"interstitial": {"showFails": true}}})");
    // With a zero delay the gate would reopen at once, and the closed gate checked below could not
    // be seen.
    ads->SetInterstitialDelay(5);
    engine::Journal::Clear();
    // The request itself still succeeds. The failure arrives later and ends the advert through the
    // same event, which is why ShowOne works here too.
    ShowOne();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ads->IsInterstitialGateOpen());
    EXPECT_TRUE(Events("Firebase").empty()) << "a failed show sends no analytics";
    EXPECT_TRUE(game->log.Contains("Interstitial is failed to show 509 Show Fail - No ads to show"));

    Boot(R"({"ironSource": {"interstitial": {"loadFailures": -1}}})", false);
    world().RunFor(1.0);
    EXPECT_FALSE(Try());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Calls("ironSource", "ShowInterstitial"), 0u);
    world().RunFor(1.0);
    EXPECT_EQ(endedAt, -1.0) << "no cooldown without an advert";
}

TEST_F(Interstitials, BeforeTheServiceStartsAndTheToggle) {
    Boot(R"({"consent": {"updateFails": true}})", false);
    world().RunFor(2.0);
    EXPECT_EQ(Calls("ironSource", "Init"), 0u);
    ads->SetInterstitialDelay(12);
    EXPECT_TRUE(game->log.Contains("SetInterstitialDelay: 12"));
    // Opening the gate by hand rules it out as the reason for the refusal.
    ads->EnableInterstitial();
    EXPECT_FALSE(Try()) << "the gate is open but there is no wrapper";
    EXPECT_EQ(callbacks, 1);

    Boot();
    auto toggle = game->container->Resolve<Project::Pelm::Scripts::Ads::IInterstitialToggleService>();
    // An advert is ready after this boot, so the refusal comes from the toggle. Switching it back
    // on lets the next request through without a wait.
    toggle->CheckInterstitial(false);
    EXPECT_FALSE(Try());
    toggle->CheckInterstitial(true);
    EXPECT_TRUE(Try());
}

TEST_F(Interstitials, EveryLoadFailureAsksForTheNextAtOnce) {
    Boot(R"({"ironSource": {"interstitial": {"loadFailures": 3}}})", false);
    StepUntil(*game, [] { return Notices("ironSource", "InterstitialReady") > 0; });
    auto journal = Journal();
    size_t failures = 0, loads = 0;
    for (size_t i = 0; i < journal.size(); ++i) {
        // The boolean adds 0 or 1, and calls are counted before the filter below skips everything
        // that is not a failure.
        loads += IsSdk(journal[i], "ironSource", "call", "LoadInterstitial");
        if (!IsSdk(journal[i], "ironSource", "notice", "InterstitialLoadFailed")) continue;
        ++failures;
        // The next thing the wrapper does is ask again.
        ASSERT_LT(i + 2, journal.size());
        EXPECT_TRUE(IsSdk(journal[i + 1], "ironSource", "call", "IsInterstitialReady"));
        EXPECT_TRUE(IsSdk(journal[i + 2], "ironSource", "call", "LoadInterstitial"));
    }
    EXPECT_EQ(failures, 3u);
    // Three requests fail and the fourth loads.
    EXPECT_EQ(loads, 4u);
    EXPECT_EQ(game->log.Count("Interstitial is failed to load 1158 No Fill"), 3u);
}

TEST(ShouldShowInter, TheAfterLevelRule) {
    GameHarness game(Options());
    auto* holder = AllRemoteConfigs::Instance.get();
    ASSERT_NE(holder, nullptr);
    // The rule is built once, before any configuration is set, and still has to follow each one
    // put into the holder below.
    Project::Vosk::Scripts::ShouldShowInter rule;
    struct Case {
        bool afterLevels, partial;
        std::vector<bool> expected;  // levels 1 to 6
    };
    // The partial flag matters just when adverts after levels are on, so the second row stays
    // false throughout. With both on, the list {1, 2, 5} decides. Levels count from 1, hence the
    // index level - 1.
    for (Case c : {Case{false, false, {false, false, false, false, false, false}},
                   Case{false, true, {false, false, false, false, false, false}},
                   Case{true, false, {true, true, true, true, true, true}},
                   Case{true, true, {true, true, false, false, true, false}}}) {
        Project::Vosk::Scripts::InterConfig config;
        config.AreThereIntersAfterLevels = c.afterLevels;
        config.ArePartialInters = c.partial;
        config.LevelsToShowInter = {1, 2, 5};
        // The configuration is replaced as a whole by a new constant object, not edited in place.
        holder->InterConfigValues = std::make_shared<const Project::Vosk::Scripts::InterConfig>(config);
        for (int level = 1; level <= 6; ++level)
            EXPECT_EQ(rule.ShouldShowAfterComplete(level), c.expected[level - 1]) << c.afterLevels << c.partial << level;
    }
}

}  // namespace
