// The extra-slot offer in a real level: both forms with their analytics, the near-defeat rescue for
// coins and by advert, too few coins and the notice, and the mended faults (the price shown is the price
// charged and is read at each opening, one choice per opening, only a watched advert takes the slot, an
// opening asked for while a choice is under way).
#include "test_windows_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class Offer : public WindowsLevel {
protected:
    void SetUp() override {
        closes = engine::Subscription(FreeSlot::OnClosePressed, [this] { ++closed; });
        takes = engine::Subscription(FreeSlot::OnWatchAdPressed, [this] { ++taken; });
    }
    void OpenFromTheLockedSlot() {
        Tap(Slot(5));
        world().Step();
        ASSERT_TRUE(FreeSlot::Instance->IsOpen());
        ASSERT_FALSE(FreeSlot::Instance->IsNearDefeat());
        ASSERT_TRUE(RunUntil([] { return FreeSlot::Instance->Actions()->state() == State::Open; }, 1.0));
    }
    int SortCount() { return world().FindObjectOfType<PowerUpEffects>()->SortCount(); }
    FreeSlot* offer() { return FreeSlot::Instance.get(); }

    int closed = 0, taken = 0;
    engine::Subscription closes, takes;
};

TEST_F(Offer, BothFormsTheirButtonsAndTheirEvents) {
    struct Row {
        bool nearDefeat;
        const char* button;
        std::vector<std::string> events;  // from the opening on
        bool unlocked;
        LevelOutcome outcome;
    };
    const std::string money = Ev("FailLevel", "Money");
    const std::vector<Row> rows = {
        {false, "FreeSlotClose", {Ev("FreeSlot", "Click"), Ev("FreeSlot", "Close")}, false, LevelOutcome::Playing},
        {false, "FreeSlotCoins", {Ev("FreeSlot", "Click"), money}, true, LevelOutcome::Playing},
        {false, "FreeSlotAd", {Ev("FreeSlot", "Click"), Ev("FreeSlot", "Reward"), "Ad {}", "Rewarded {}"}, true,
         LevelOutcome::Playing},
        {true, "FreeSlotCloseNearDefeat", {Ev("FailLevel", "Close")}, false, LevelOutcome::Lost},
        {true, "FreeSlotCoins", {money}, true, LevelOutcome::Playing},
        {true, "FreeSlotAdNearDefeat", {Ev("FailLevel", "Reward"), "Ad {}", "Rewarded {}"}, true, LevelOutcome::Playing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.nearDefeat ? "near defeat, " : "default, ") + r.button);
        OpenLevel(1, R"({"device": {"developmentEnvironment": true}})");
        world().store().SetInt("TotalCoins", 500);
        closed = taken = 0;
        if (r.nearDefeat) ReachNearDefeat();
        else OpenFromTheLockedSlot();
        EXPECT_EQ(Shown("FreeSlotDefault"), !r.nearDefeat);
        EXPECT_EQ(Shown("FreeSlotNearDefeat"), r.nearDefeat);
        EXPECT_EQ(TextOf("FreeSlotCoins"), "160");
        const int sorts = SortCount();
        Click(r.button);
        world().RunFor(2.0);
        EXPECT_EQ(Events(), r.events);
        const bool isClose = std::string(r.button).find("Close") != std::string::npos;
        EXPECT_EQ(closed, isClose ? 1 : 0);
        EXPECT_EQ(taken, isClose ? 0 : 1);
        EXPECT_EQ(Slot(5)->IsActive(), r.unlocked);
        EXPECT_EQ(Coins(), std::string(r.button) == "FreeSlotCoins" ? 340 : 500);
        EXPECT_EQ(GameService::Instance->Outcome(), r.outcome);
        // The rescue's Sort runs only for a choice made near defeat.
        EXPECT_EQ(SortCount() - sorts, r.nearDefeat && r.unlocked ? 1 : 0);
        EXPECT_TRUE(offer()->Actions()->IsHidden());
        EXPECT_EQ(Blocks(), r.outcome == LevelOutcome::Lost ? 1 : 0);  // the defeat window is up
        if (r.unlocked && std::string(r.button) != "FreeSlotCoins") {
            EXPECT_TRUE(engine::Log::Contains("<color=#3AF9B3>Parking slot reached</color>"));
        }
    }
}

TEST_F(Offer, TheCoinsRescueSortsAtOnceAndUnlocksTheSlotOnceTheWindowHasClosed) {
    OpenLevel(1);
    world().store().SetInt("TotalCoins", 160);  // exactly the price
    ReachNearDefeat();
    world().audio().Clear();
    Click("FreeSlotCoins");
    const double tap = Now();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(SortCount(), 1);  // before the window starts closing
    EXPECT_EQ(Plays("getwithcoins"), 1u);
    EXPECT_FALSE(Slot(5)->IsActive());
    world().Step();
    EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::Playing);
    ASSERT_TRUE(RunUntil([] { return FreeSlot::Instance->Actions()->IsHidden(); }, 1.0));
    EXPECT_FALSE(Slot(5)->IsActive());
    ASSERT_TRUE(RunUntil([&] { return Slot(5)->IsActive(); }, 1.0));
    EXPECT_NEAR(Now() - tap, 0.4, 3 * kFrame);
}

TEST_F(Offer, TooFewCoinsShowsTheNoticeOnceAndTheLevelKeepsWaiting) {
    OpenLevel(1);
    world().store().SetInt("TotalCoins", 159);
    ReachNearDefeat();
    engine::Journal::Clear();
    world().audio().Clear();
    const std::string noticeText = TextOf("FreeSlotNotEnoughCoins");
    Click("FreeSlotCoins");
    const double tap = Now();
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FailLevel", "Money")});
    EXPECT_EQ(Plays("getwithcoins"), 1u);
    EXPECT_EQ(Plays("nocoin"), 1u);
    world().RunFor(0.5);
    Click("FreeSlotCoins");  // while the notice shows: the event and the sound again, the notice goes on
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_EQ(Plays("getwithcoins"), 2u);
    EXPECT_EQ(Plays("nocoin"), 1u);
    EXPECT_FLOAT_EQ(ScaleOf("FreeSlotNotEnoughCoins"), 1.0f);
    EXPECT_EQ(TextOf("FreeSlotNotEnoughCoins"), noticeText);  // its own scene text
    ASSERT_TRUE(RunUntil([] { return !FreeSlot::Instance->IsInfoPlaying(); }, 5.0));
    EXPECT_NEAR(Now() - tap, 2.2, 3 * kFrame);
    EXPECT_FLOAT_EQ(ScaleOf("FreeSlotNotEnoughCoins"), 0.0f);
    EXPECT_EQ(Coins(), 159);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(offer()->IsOpen());
    EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::NearDefeat);
}

TEST_F(Offer, TheNearDefeatAdvertButtonIgnoresTheAvailabilityAndAsksOnlyWhenOneIsThere) {
    OpenLevel(1, R"({"ironSource": {"rewarded": {"available": false}}})");
    ReachNearDefeat();
    world().RunFor(1.0);  // the availability broadcast after showing
    EXPECT_FALSE(ButtonOf("FreeSlotAd")->enabled());
    EXPECT_TRUE(ButtonOf("FreeSlotAdNearDefeat")->enabled());
    engine::Journal::Clear();
    world().audio().Clear();
    Click("FreeSlotAdNearDefeat");
    world().RunFor(2.0);
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FailLevel", "Reward")});
    EXPECT_EQ(Plays("getwithad"), 1u);
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 0u);
    EXPECT_TRUE(offer()->IsOpen());
    EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::NearDefeat);
}

TEST_F(Offer, ThePriceShownIsReadAtEachOpeningAndIsWhatTheCoinsButtonCharges) {
    OpenLevel(1);
    OpenFromTheLockedSlot();
    EXPECT_EQ(TextOf("FreeSlotCoins"), "160");
    Click("FreeSlotClose");
    world().RunFor(1.0);
    SetCurrency([](CurrencyConfig& c) { c.ParkingSlotCost = 200; });
    OpenFromTheLockedSlot();
    EXPECT_EQ(TextOf("FreeSlotCoins"), "200");  // mended: refreshed at each opening
    // A change while the window is open: the price on show is the price charged.
    SetCurrency([](CurrencyConfig& c) { c.ParkingSlotCost = 250; });
    world().store().SetInt("TotalCoins", 200);
    Click("FreeSlotCoins");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(taken, 1);
    world().RunFor(1.0);
    EXPECT_TRUE(Slot(5)->IsActive());
}

// A negative price from the tuning shows and charges 0: it never pays the player.
TEST_F(Offer, ANegativePriceChargesNothing) {
    for (int cost : {-50, INT_MIN}) {
        SCOPED_TRACE(cost);
        OpenLevel(1);
        taken = 0;
        SetCurrency([cost](CurrencyConfig& c) { c.ParkingSlotCost = cost; });
        world().store().SetInt("TotalCoins", 7);
        OpenFromTheLockedSlot();
        EXPECT_EQ(offer()->ShownCost(), 0);
        EXPECT_EQ(TextOf("FreeSlotCoins"), "0");
        Click("FreeSlotCoins");
        world().RunFor(1.0);
        EXPECT_EQ(Coins(), 7);
        EXPECT_EQ(taken, 1);
        EXPECT_TRUE(Slot(5)->IsActive());
    }
}

// A level scene without the coin wallet counts as too few coins: the notice, nothing taken, and the
// slot can still be had by advert.
TEST_F(Offer, WithoutTheWalletThereAreNeverEnoughCoins) {
    OpenLevel(1);
    world().store().SetInt("TotalCoins", 500);
    OpenFromTheLockedSlot();
    world().Destroy(*Wallet());
    world().Step();
    ASSERT_EQ(SingletonScript<CoinsService>::Instance(), nullptr);
    world().audio().Clear();
    Click("FreeSlotCoins");
    EXPECT_EQ(Plays("nocoin"), 1u);
    world().RunFor(1.0);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(offer()->IsOpen());
    EXPECT_FALSE(Slot(5)->IsActive());
    EXPECT_EQ(Coins(), 500);

    ScriptedAds ads;
    offer()->Construct(ads.Ref());
    offer()->TakeSlot();
    ASSERT_EQ(ads.requests.size(), 1u) << "asks the advert instead";
    ads.Answer(true);
    world().RunFor(1.0);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(Slot(5)->IsActive());
    EXPECT_EQ(Coins(), 500);
}

TEST_F(Offer, EachOpeningTakesOneChoiceAndOnlyAWatchedAdvertTakesTheSlot) {
    OpenLevel(1);
    world().store().SetInt("TotalCoins", 320);
    ReachNearDefeat();
    Click("FreeSlotCoins");
    Click("FreeSlotCoins");  // mended: the second tap changes nothing
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 160);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(SortCount(), 1);
    EXPECT_TRUE(Slot(5)->IsActive());

    OpenLevel(1);
    taken = 0;
    ScriptedAds ads;
    ReachNearDefeat();
    offer()->Construct(ads.Ref());
    engine::Journal::Clear();
    Click("FreeSlotAdNearDefeat");
    ASSERT_EQ(ads.requests.size(), 1u);
    ads.Answer(false);  // mended: no advert was watched, nothing changes
    world().RunFor(1.0);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(offer()->IsOpen());
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FailLevel", "Reward")});
    ads.Answer(true);
    ads.Answer(true);  // a second reward for the same opening changes nothing
    world().RunFor(1.0);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(SortCount(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("FailLevel", "Reward"), "Ad {}", "Rewarded {}"}));
    EXPECT_TRUE(Slot(5)->IsActive());
    EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::Playing);
    EXPECT_EQ(Blocks(), 0);
}

// Mended: a second tap on an advert button while its advert is out is no second choice (no second
// report, no second request); once the advert has said no, a tap asks again.
TEST_F(Offer, ADoubleTapOnAnAdvertButtonChangesNothingMore) {
    struct Row {
        bool nearDefeat;
        const char* button;
        std::vector<std::string> opening;  // events before the tap
        std::string reward;
    };
    const std::vector<Row> rows = {
        {false, "FreeSlotAd", {Ev("FreeSlot", "Click")}, Ev("FreeSlot", "Reward")},
        {true, "FreeSlotAdNearDefeat", {}, Ev("FailLevel", "Reward")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        OpenLevel(1);
        taken = 0;
        ScriptedAds ads;
        engine::Journal::Clear();
        if (r.nearDefeat) ReachNearDefeat();
        else OpenFromTheLockedSlot();
        offer()->Construct(ads.Ref());
        const int sorts = SortCount();
        Click(r.button);
        Click(r.button);
        EXPECT_EQ(ads.requests.size(), 1u);
        std::vector<std::string> want = r.opening;
        want.push_back(r.reward);
        EXPECT_EQ(Events(), want);

        ads.Answer(false);
        Click(r.button);  // the advert said no: the window is as it was, and a tap asks again
        EXPECT_EQ(ads.requests.size(), 2u);
        ads.Answer(true);
        world().RunFor(1.0);
        want.push_back(r.reward);
        want.push_back("Ad {}");
        want.push_back("Rewarded {}");
        EXPECT_EQ(Events(), want);
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(SortCount() - sorts, r.nearDefeat ? 1 : 0);
        EXPECT_TRUE(Slot(5)->IsActive());
        EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::Playing);
        EXPECT_EQ(Blocks(), 0);
    }
}

TEST_F(Offer, AnOpeningAskedForWhileAChoiceIsUnderWayFollowsIt) {
    // After a close: the window opens again in the form asked for once the close has ended.
    OpenLevel(1);
    OpenFromTheLockedSlot();
    offer()->Close();
    offer()->OpenWindow(Slot(5), true);
    EXPECT_FALSE(offer()->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return offer()->IsOpen(); }, 1.0));
    EXPECT_TRUE(offer()->IsNearDefeat());
    EXPECT_EQ(Blocks(), 1);

    // After the slot was bought: the near-defeat opening for that very slot counts as taken.
    OpenLevel(1);
    world().store().SetInt("TotalCoins", 500);
    OpenFromTheLockedSlot();
    Click("FreeSlotCoins");
    offer()->OpenWindow(Slot(5), true);
    world().RunFor(1.0);
    EXPECT_TRUE(Slot(5)->IsActive());
    EXPECT_EQ(Coins(), 340);
    EXPECT_EQ(taken, 2);
    EXPECT_FALSE(offer()->IsOpen());
    EXPECT_EQ(Blocks(), 0);
}

}  // namespace
}  // namespace windows_test
