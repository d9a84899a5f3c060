// The rewarded-advert buttons of every window against an advert that never calls back: a double tap is
// one choice (one event, one request), and an advert that ends without a reward, closed early or failing
// to show, gives the buttons back for another try.
#include "test_windows_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class RewardedButtons : public WindowsLevel {
protected:
    void SetUp() override { takes = engine::Subscription(FreeSlot::OnWatchAdPressed, [this] { ++taken; }); }
    void OpenOfferFromTheLockedSlot() {
        Tap(Slot(5));
        world().Step();
        ASSERT_TRUE(RunUntil([] { return FreeSlot::Instance->Actions()->state() == State::Open; }, 1.0));
    }
    void OpenFreeCoins() {
        Click("FreeCoinsOpen");
        ASSERT_TRUE(RunUntil([&] { return world().FindObjectOfType<FreeCoins>()->Actions()->state() == State::Open; }, 1.0));
    }

    int taken = 0;
    engine::Subscription takes;
};

// Mended: the advert buttons stayed dead for the rest of the opening after an advert that ended without
// a reward; the free-coins window sent "Buy" once per tap.
TEST_F(RewardedButtons, ADoubleTapIsOneChoiceAndAnAdvertEndedWithoutARewardMayBeTriedAgain) {
    struct Row {
        const char* what;
        const char* button;
        std::string tapEvent;  // what each accepted tap reports
    };
    const std::vector<Row> rows = {
        {"offer, default form", "FreeSlotAd", Ev("FreeSlot", "Reward")},
        {"offer, near defeat", "FreeSlotAdNearDefeat", Ev("FailLevel", "Reward")},
        {"free coins", "FreeCoinsAd", Ev("FreeCoins", "Buy")},
        {"win double", "WinClaimX2", "X2 {}"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string button = r.button;
        OpenLevel(1, "{}", 3, 1, {{"IsSortPowerGained", 1}});  // Sort's gain level, its window long answered
        taken = 0;
        ScriptedAds ads;
        WaitForRewarded();  // so that the availability the buttons follow says yes
        if (button == "FreeSlotAd") {
            OpenOfferFromTheLockedSlot();
            FreeSlot::Instance->Construct(ads.Ref());
        } else if (button == "FreeSlotAdNearDefeat") {
            ReachNearDefeat();
            FreeSlot::Instance->Construct(ads.Ref());
        } else if (button == "FreeCoinsAd") {
            OpenFreeCoins();
            world().FindObjectOfType<FreeCoins>()->Construct(ads.Ref());
        } else {
            WinAndWaitForTheWindow();
            WinPanel::Instance->Construct(ads.Ref());
        }
        engine::Journal::Clear();

        Click(button);
        Click(button);
        world().RunFor(0.5);  // the double's punch comes before its request
        EXPECT_EQ(ads.requests.size(), 1u);
        EXPECT_EQ(Events(), std::vector<std::string>{r.tapEvent});
        Click(button);  // still out: no answer has come
        EXPECT_EQ(ads.requests.size(), 1u);

        ads.EndWithoutReward();
        world().RunFor(1.0);
        EXPECT_EQ(ads.requests.size(), 1u);  // nothing asks by itself
        Click(button);
        world().RunFor(0.5);
        ASSERT_EQ(ads.requests.size(), 2u);
        EXPECT_EQ(Events(), (std::vector<std::string>{r.tapEvent, r.tapEvent}));

        ads.Answer(true);
        ads.Answer(true, 0);  // the ended advert's reward, arriving after all, is no second payment
        world().RunFor(1.0);
        EXPECT_EQ(Events(), (std::vector<std::string>{r.tapEvent, r.tapEvent, "Ad {}", "Rewarded {}"}));
        if (button == "FreeSlotAd" || button == "FreeSlotAdNearDefeat") {
            EXPECT_EQ(taken, 1);
            EXPECT_TRUE(Slot(5)->IsActive());
        } else if (button == "FreeCoinsAd") {
            EXPECT_EQ(Coins(), 50);
        } else {
            ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 0; }, 5.0));
            EXPECT_EQ(Coins(), 40);
        }
    }
}

// The same through the real advertising service and the mediation stand-in: its close and failure
// notices end the advert, and a reward granted after the close still takes the slot.
TEST_F(RewardedButtons, TheServicesEndNoticeGivesTheOfferItsButtonsBack) {
    struct Row {
        const char* what;
        const char* settings;
        bool takes;
    };
    for (const Row& r : {
             Row{"closed without a reward", R"({"ironSource": {"rewarded": {"reward": "none"}}})", false},
             Row{"failed to show", R"({"ironSource": {"rewarded": {"showFails": true}}})", false},
             Row{"rewarded after the close", R"({"ironSource": {"rewarded": {"reward": "afterClose"}}})", true},
         }) {
        SCOPED_TRACE(r.what);
        OpenLevel(1, r.settings);
        taken = 0;
        WaitForRewarded();
        ReachNearDefeat();
        Click("FreeSlotAdNearDefeat");
        Click("FreeSlotAdNearDefeat");
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 1u);
        world().RunFor(8.0);  // the advert's time on screen, and its answers
        EXPECT_EQ(taken, r.takes ? 1 : 0);
        if (r.takes) continue;
        EXPECT_TRUE(FreeSlot::Instance->IsOpen());
        EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::NearDefeat);  // still waiting
        engine::Journal::Clear();
        Click("FreeSlotAdNearDefeat");
        EXPECT_EQ(Events(), std::vector<std::string>{Ev("FailLevel", "Reward")});
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 1u);
    }
}

}  // namespace
}  // namespace windows_test
