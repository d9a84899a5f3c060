// Rewarded adverts: one reward at the later of the reward and close notices, and what callers hear
// when no advert is ready, in the development environment, and when the caller has gone.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/AdvertOverlay.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"
#include "game/Project/Pelm/Scripts/Ads/AdvertisementFactory.h"
#include "test_boot_support.h"

using namespace boot_support;
using Project::Pelm::Scripts::Ads::AdsService;

namespace {

// Boots a whole game for each scenario and drives rewarded adverts through AdsService. The
// caller's callback and the advert's closed event write into one list, so comparing `order` checks
// both how often each came and in which sequence. Boot has to run first, because it creates the
// game and finds the service that the other helpers use. ShowAndEnd then shows an advert and steps
// the world until the journal holds the close notice.
struct Rewarded : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    AdsService* ads = nullptr;
    std::vector<std::string> order;  // "reward true", "closed", ...
    engine::EventToken closedToken = 0;

    // The old game goes before the next is built, and `ads` is looked up again because it points
    // into the new world. Pass false for waitForAnAdvert when the settings allow no advert:
    // availability would then never come, so the wait is for the SDK's start instead.
    void Boot(const std::string& settings = "{}", bool waitForAnAdvert = true) {
        game.reset();
        order.clear();
        game = std::make_unique<GameHarness>(Options(settings));
        ads = game->world().FindObjectOfType<AdsService>();
        ASSERT_NE(ads, nullptr);
        if (waitForAnAdvert) StepUntil(*game, [this] { return ads->IsRewardedAvailable(); });
        else StepUntil(*game, [this] { return engine::sdk::IronSource::Of(game->world()).IsStarted(); });
        auto rewarded = ads->GetComponent<Project::Pelm::Scripts::Ads::AdvertisementFactory>()->GetRewarded();
        // Subscribed on the advert object and not through ShowRewarded, so "closed" is recorded
        // for each advert of this boot, whichever callback its caller gave.
        rewarded->RewardedClosed().Subscribe([this] { order.push_back("closed"); });
    }
    std::function<void(bool)> Record() {
        return [this](bool rewarded) { order.push_back(rewarded ? "reward true" : "reward false"); };
    }
    void ShowAndEnd() {
        // Without this, a close notice left by an earlier advert would end the wait below at once.
        engine::Journal::Clear();
        ads->ShowRewarded(Record());
        StepUntil(*game, [] { return Notices("ironSource", "RewardedClosed") > 0; });
        game->world().RunFor(0.5);  // room for a late reward notice
    }
};

TEST_F(Rewarded, TheRewardComesOnceAtTheLaterOfRewardAndClose) {
    struct Case {
        const char* reward;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{"beforeClose", {"reward true", "closed"}}, Case{"afterClose", {"closed", "reward true"}},
                          Case{"none", {"closed"}}}) {
        SCOPED_TRACE(c.reward);
        // For "afterClose" the settings become {"ironSource": {"rewarded": {"reward":
        // "afterClose"}}}.
        Boot(std::string(R"({"ironSource": {"rewarded": {"reward": ")") + c.reward + "\"}}}");
        ShowAndEnd();
        EXPECT_EQ(order, c.order);
    }
    // After an advert closed without a reward, the next one is granted at its own close; the first
    // caller never hears anything.
    Boot(R"({"ironSource": {"rewarded": {"reward": "none"}}})");
    int firstCalls = 0;
    ads->ShowRewarded([&](bool) { ++firstCalls; });
    StepUntil(*game, [] { return Notices("ironSource", "RewardedClosed") > 0; });
    // Changed on the running SDK, with no new boot, so what the first advert left behind is still
    // there when the second is shown.
    engine::sdk::IronSource::Of(game->world()).SetRewardOrder("beforeClose");
    StepUntil(*game, [this] { return ads->IsRewardedAvailable(); });
    // Drops the "closed" that the first, unrewarded advert recorded.
    order.clear();
    ShowAndEnd();
    EXPECT_EQ(order, (std::vector<std::string>{"reward true", "closed"}));
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(Rewarded, ClosedEarlyOnTheOverlayGivesNoReward) {
    Boot();
    auto& overlay = engine::sdk::AdvertOverlay::Of(game->world());
    ads->ShowRewarded(Record());
    StepUntil(*game, [&] { return overlay.State().showing; });
    EXPECT_EQ(overlay.State().format, "rewarded_video");
    // Time is still left on the countdown, so the close below is an early one. It gives only
    // "closed", not a "reward false".
    EXPECT_GT(overlay.State().secondsLeft, 0.0);
    overlay.Close();
    StepUntil(*game, [&] { return !overlay.State().showing; });
    EXPECT_EQ(order, (std::vector<std::string>{"closed"}));

    // Interactive (a front end draws it), an advert waits for the close button after its countdown.
    StepUntil(*game, [this] { return ads->IsRewardedAvailable(); });
    overlay.SetInteractive(true);
    order.clear();
    ads->ShowRewarded(Record());
    StepUntil(*game, [&] { return overlay.State().showing; });
    // Longer than the countdown: the advert has reached zero and is still showing.
    game->world().RunFor(3.0);
    EXPECT_TRUE(overlay.State().showing);
    EXPECT_EQ(overlay.State().secondsLeft, 0.0);
    overlay.Close();
    StepUntil(*game, [&] { return !overlay.State().showing; });
    EXPECT_EQ(order, (std::vector<std::string>{"reward true", "closed"}));
}

TEST_F(Rewarded, NothingReadyTheDevelopmentEnvironmentAndAnOwnerThatWent) {
    Boot(R"({"ironSource": {"rewarded": {"available": false}}})", false);
    ASSERT_FALSE(ads->IsRewardedAvailable());
    ads->ShowRewarded(Record());
    // No step lies between the call and this check, so the refusal came inside ShowRewarded
    // itself.
    EXPECT_EQ(order, (std::vector<std::string>{"reward false"})) << "false at once";
    EXPECT_EQ(Calls("ironSource", "ShowRewardedVideo"), 0u);
    ads->ShowRewarded(nullptr);

    // The settings still provide no advert, so the availability below comes from the development
    // environment alone, and the SDK is not asked to show anything.
    engine::sdk::Device::Of(game->world()).SetDevelopmentEnvironment(true);
    order.clear();
    EXPECT_TRUE(ads->IsRewardedAvailable());
    ads->ShowRewarded(Record());
    EXPECT_EQ(order, (std::vector<std::string>{"reward true"}));
    EXPECT_EQ(Calls("ironSource", "ShowRewardedVideo"), 0u);

    // A caller that goes (a scene change) before its advert ends is not called.
    Boot();
    auto owner = std::make_shared<engine::Lifeline>();
    int called = 0;
    ads->ShowRewarded(owner, [&](bool) { ++called; });
    // Ends the owner while its advert is still running; the closed event is raised all the same.
    owner->alive = false;
    StepUntil(*game, [] { return Notices("ironSource", "RewardedClosed") > 0; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"closed"}));
}

TEST_F(Rewarded, OneAvailabilityNoticeRaisesTheEventOnce) {
    Boot();
    std::vector<bool> seen;
    engine::Subscription s(ads->RewardedAvailabilityChanged(), [&](bool available) { seen.push_back(available); });
    ads->ShowRewarded(Record());
    // Boot already waited for the first notice, so a second one means the next advert has loaded.
    // The subscription began between the two and sees only false, then true.
    StepUntil(*game, [] { return Notices("ironSource", "RewardedAvailable") > 1; });
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(Notices("ironSource", "RewardedUnavailable"), 1u);
}

}  // namespace
