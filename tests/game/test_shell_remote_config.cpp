// The tuning records and the two remote chains, against the remote-configuration stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GameHarness.h"
#include "engine/sdk/RemoteConfigService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/RemoteConfig.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"

using Project::Pelm::Scripts::Analytics::Services::RemoteConfig;
using Project::Vosk::Scripts::AllRemoteConfigs;
using engine::sdk::RemoteConfigService;

namespace {

// The Firebase adapter would start the chains by itself; these tests start them, so its check fails.
GameHarnessOptions DriveChainsByHand() {
    GameHarnessOptions o;
    o.settingsJson = R"({"firebase": {"dependencyStatus": "UnavailableOther"}})";
    return o;
}

// GoogleTest builds a new fixture for each test, so every test has its own game. The accessors
// look their object up on each call and dereference it unchecked, so the scene must hold both the
// config holder and the RemoteConfig component.
struct RemoteFixture : ::testing::Test {
    GameHarness game{DriveChainsByHand()};
    AllRemoteConfigs& holder() { return *AllRemoteConfigs::Instance; }
    RemoteConfig& remote() { return *game.world().FindObjectOfType<RemoteConfig>(); }
    RemoteConfigService& service() { return RemoteConfigService::DefaultInstance(game.world()); }
    // Starts both chains and lets every completion arrive.
    void RunChains(bool developerMode = false) {
        // Starting the chains is not enough: the world has to run before their results can be
        // read, so a test sets its documents and fetch behaviour first, calls this, and checks
        // afterwards.
        remote().InitializeRemoteConfig(developerMode);
        game.world().RunFor(0.5);
    }
};

// This pins the built-in tuning. The tests below rely on the same numbers, such as 20 coins and a
// speed base of 3, to tell a kept record from a replaced one.
TEST_F(RemoteFixture, BeforeAnyChainEveryReaderSeesTheInAppValues) {
    EXPECT_FALSE(AllRemoteConfigs::IsRemoteApplied);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 20);
    EXPECT_EQ(holder().SpeedConfigValues->BusesSpeedBase, 3);
    EXPECT_EQ(holder().SpeedConfigValues->StickmansSpeedBase, 3);
    EXPECT_EQ(holder().LevelConfigValues->LevelDifficulties.size(), 15u);
    EXPECT_EQ(holder().InterConfigValues->LevelsToShowInter, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(holder().PowerUpsConfigValues->SortLevelGain, 3);
}

// One fetch brings partial documents and broken ones together, which shows that each is judged on
// its own: the currency record is replaced while the speed record stays.
TEST_F(RemoteFixture, GoodPartialAndMalformedDocuments) {
    service().SetRemoteDocuments({
        {"currency_settings", R"({"WinRewardAmount": 35, "ParkingSlotCost": 200})"},
        {"levels_settings", R"({"RewardsBeforeLevelEnds": [2, 2]})"},
        {"speed_settings", R"({"StickmansSpeedBase": 4, )"},
        {"interstitial_settings", R"({"DelayBetweenInters": 0.5})"},
        {"powerUps_settings", "not json at all"},
    });
    service().SetFetchBehaviour(engine::sdk::FetchBehaviour::Success);
    RunChains();
    EXPECT_TRUE(AllRemoteConfigs::IsRemoteApplied);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 35);
    EXPECT_EQ(holder().CurrencyConfigValues->BalanceAtStart, 0) << "a missing member takes zero";
    // A document replaces its record as a whole and is not merged into it. The level document
    // names only RewardsBeforeLevelEnds, so the 15 built-in difficulties are gone.
    EXPECT_TRUE(holder().LevelConfigValues->LevelDifficulties.empty()) << "a missing list is empty, not absent";
    // The broken text does offer a 4, but nothing is taken from a document that fails to parse.
    EXPECT_EQ(holder().SpeedConfigValues->StickmansSpeedBase, 3) << "a broken document keeps the old record";
    EXPECT_EQ(holder().PowerUpsConfigValues->SortLevelGain, 3);
    EXPECT_TRUE(game.log.Contains("speed_settings"));
    EXPECT_TRUE(game.log.Contains("powerUps_settings"));
    EXPECT_TRUE(game.log.Contains("Remote data loaded and ready for use. Last fetch time"));
    EXPECT_TRUE(game.log.Contains("All values:"));
    EXPECT_TRUE(game.log.Contains("currency_settings: {\"WinRewardAmount\": 35"));
    // The document gives the delay in minutes and the game uses seconds: 0.5 times 60 is 30.
    EXPECT_TRUE(game.log.Contains("SetInterstitialDelay: 30"));
}

// The first run fetches 35 and fills the cache. The second finds it still fresh, as little game
// time has passed, and leaves the new 50 unread; only the developer run asks again.
TEST_F(RemoteFixture, DeveloperModeFetchesPastTheCacheOrdinaryModeDoesNot) {
    service().SetRemoteDocuments({{"currency_settings", R"({"WinRewardAmount": 35})"}});
    service().SetFetchBehaviour(engine::sdk::FetchBehaviour::Success);
    RunChains();
    service().SetRemoteDocuments({{"currency_settings", R"({"WinRewardAmount": 50})"}});
    RunChains(false);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 35) << "within the cache expiry nothing is fetched";
    RunChains(true);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 50);
}

TEST_F(RemoteFixture, ASpeedBaseBelowOneIsAFailedParse) {
    // Only the stickman value is out of range, yet the valid 5 for the buses is refused with it,
    // so BusesSpeedBase stays 3.
    service().SetRemoteDocuments({{"speed_settings", R"({"StickmansSpeedBase": 0, "BusesSpeedBase": 5})"}});
    service().SetFetchBehaviour(engine::sdk::FetchBehaviour::Success);
    // Taken before the chains run, so that it still refers to the record in use at that time.
    auto before = holder().SpeedConfigValues;
    RunChains();
    EXPECT_EQ(holder().SpeedConfigValues->BusesSpeedBase, 3);
    EXPECT_EQ(before->BusesSpeedBase, 3) << "a reader holding the old record keeps its values";
    EXPECT_TRUE(game.log.Contains("\"speed_settings\""));
}

// Mended: a coin amount below zero was taken; now, like a speed base below 1, it keeps the old record and
// the error names the document and the values.
TEST_F(RemoteFixture, ACoinAmountBelowZeroIsAFailedParse) {
    struct Case {
        const char* document;
        const char* named;
    };
    // The expected list names just the members below zero, in brackets: the third case reports the
    // two costs but not its valid WinRewardAmount of 50.
    for (const Case& c : {Case{R"({"BalanceAtStart": -1, "WinRewardAmount": 50})", "(BalanceAtStart)"},
                          Case{R"({"WinRewardAmount": -20})", "(WinRewardAmount)"},
                          Case{R"({"SortPowerUpCost": -100, "ParkingSlotCost": -1, "WinRewardAmount": 50})",
                               "(SortPowerUpCost, ParkingSlotCost)"},
                          Case{R"({"ShufflePowerUpCost": -90})", "(ShufflePowerUpCost)"}}) {
        SCOPED_TRACE(c.document);
        // The log is emptied for each case; otherwise the message of an earlier case could satisfy
        // the checks of a later one.
        engine::Log::Clear();
        service().SetRemoteDocuments({{"currency_settings", c.document}});
        service().SetFetchBehaviour(engine::sdk::FetchBehaviour::Success);
        // Developer mode is needed because all the cases share one service, and an ordinary run
        // would stop at the cached first document.
        RunChains(true);
        const Project::Vosk::Scripts::CurrencyConfig& now = *holder().CurrencyConfigValues;
        // All five amounts must still be the built-in ones, including those the document gave a
        // valid value for.
        EXPECT_EQ(now.BalanceAtStart, 0);
        EXPECT_EQ(now.WinRewardAmount, 20);
        EXPECT_EQ(now.SortPowerUpCost, 100);
        EXPECT_EQ(now.ShufflePowerUpCost, 90);
        EXPECT_EQ(now.ParkingSlotCost, 160);
        EXPECT_TRUE(game.log.Contains("Remote config \"currency_settings\" not applied"));
        EXPECT_TRUE(game.log.Contains(c.named));
    }
    // Zero is a value like any other.
    service().SetRemoteDocuments({{"currency_settings", R"({"BalanceAtStart": 0, "ParkingSlotCost": 0, "WinRewardAmount": 0})"}});
    // Marks the boundary: 0 is accepted where -1 was refused above.
    RunChains(true);
    EXPECT_EQ(holder().CurrencyConfigValues->ParkingSlotCost, 0);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 0);
}

TEST_F(RemoteFixture, AnOfflineFetchStillAppliesTheDefaultsOnceAndLogsTheFailure) {
    service().SetFetchBehaviour(engine::sdk::FetchBehaviour::Offline);
    RunChains();
    // The flag says that the chains have finished and the tuning can be used, not that remote
    // values arrived: here it is true with the built-in 20 still in place.
    EXPECT_TRUE(AllRemoteConfigs::IsRemoteApplied);
    EXPECT_EQ(holder().CurrencyConfigValues->WinRewardAmount, 20);
    EXPECT_TRUE(game.log.Contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
    EXPECT_EQ(game.log.Count("All values:"), 1u) << "only chain A's Initialize runs";
}

TEST(RemoteDocumentsFile, ANumberTooLargeForADoubleEndsTheChainsAsAFailedFetch) {
    const std::string file = ::testing::TempDir() + "remote-1e400.json";
    // A double ends near 1.8e308, so 1e400 is correct JSON syntax with a value that cannot be
    // held.
    std::ofstream(file) << R"({"currency_settings": {"WinRewardAmount": 1e400}})";
    // The fixture is not used here, because its settings keep the adapter from starting the
    // chains.
    GameHarnessOptions o;
    o.settingsJson = R"({"remoteConfig": {"file": ")" + file + R"("}})";
    GameHarness game(o);  // the Firebase adapter starts both chains itself
    // Waits until the flag is set, for at most 5 s, since the test does not control when the
    // adapter starts.
    EXPECT_TRUE(game.world().RunUntil([] { return AllRemoteConfigs::IsRemoteApplied; }, 5.0))
        << "the in-app tuning is initialised as after a failed fetch";
    EXPECT_EQ(AllRemoteConfigs::Instance->CurrencyConfigValues->WinRewardAmount, 20);
    EXPECT_TRUE(game.log.Contains("remote configuration documents unusable (setting remoteConfig.file)"));
    EXPECT_TRUE(game.log.Contains("LastFetchStatus: Failure"));
    std::remove(file.c_str());
}

TEST(InterstitialDelay, MinutesBecomeWholeSecondsClamped) {
    struct Case {
        double minutes;
        int seconds;
    };
    // Fractions are cut off, not rounded: 0.999 minutes is 59.94 s and gives 59. At the upper end
    // 35791394.1 minutes gives 2147483646, one below INT_MAX, while 35791395 would be 2147483700
    // and is clamped. Converting 1e300 or NaN directly to int is undefined in C++, so both need
    // handling before the conversion.
    for (Case c : {Case{0.5, 30}, Case{0.999, 59}, Case{0.0, 0}, Case{-3.0, 0}, Case{1e300, INT_MAX},
                   Case{std::nan(""), 0}, Case{35791394.1, 2147483646}, Case{35791395.0, INT_MAX}})
        EXPECT_EQ(AllRemoteConfigs::InterstitialDelaySeconds(c.minutes), c.seconds) << c.minutes;
}

}  // namespace
