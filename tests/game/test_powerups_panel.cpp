// The power-up buttons and their panel in a real level, through taps: stored uses spent one at a time
// down to "+", the lock table by stored level, gained flags and in-app or remote gain levels, the coins
// boundary with the notice's real-time timings, nothing to sort, the panel rebound from Sort to Shuffle,
// the empty-lot Shuffle, the panel's events, and the mended faults (an opening asked for twice, one
// payment per opening, an advert that ends without a reward, rewards only on a true flag).
#include "test_powerups_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class Panel : public PowerUpLevel {
protected:
    // Level 1 at stored level 5, where both power-ups are usable with the in-app tuning.
    void OpenUsable(int coins, int sortUses = -1, int shuffleUses = -1, const std::string& settings = "{}") {
        std::map<std::string, int> saved = {{"TotalCoins", coins}};
        if (sortUses >= 0) saved["SortPowerUpAmount"] = sortUses;
        if (shuffleUses >= 0) saved["ShufflePowerUpAmount"] = shuffleUses;
        OpenLevel(1, settings, 5, 1, saved);
    }
    void ParkOne() {
        FillSlotsUselessly(1);
        world().RunFor(1.0);
        engine::Journal::Clear();
        world().audio().Clear();
    }
    // The panel opened from a power-up button with no use left, fully open.
    void OpenPanel(const std::string& button) {
        Click(button);
        ASSERT_TRUE(WaitForPanel());
    }
};

TEST_F(Panel, StoredUsesAreSpentOneATimeDownToPlusAndNeverGrow) {
    OpenUsable(500, 2);
    EXPECT_EQ(TextOf("SortButtonCount"), "2");
    EXPECT_EQ(TextOf("ShuffleButtonCount"), "1");  // nothing stored: the in-app start count
    EXPECT_FALSE(world().store().HasKey("ShufflePowerUpAmount"));
    ParkOne();

    for (const char* left : {"1", "+"}) {
        SCOPED_TRACE(left);
        const int sorts = Sorts();
        Click("SortButton");
        EXPECT_EQ(Sorts(), sorts + 1);  // at once
        EXPECT_EQ(TextOf("SortButtonCount"), left);
        EXPECT_EQ(Saved("SortPowerUpAmount"), std::string(left) == "1" ? 1 : 0);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(Plays("button"), 0u);
        EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
    }

    // None left: the tap opens the panel, and what it sells adds nothing to the stored uses.
    Click("SortButton");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Sort", "Click")});
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(TextOf("PowerUpTitle"), "SORT");
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Sorts(), 3);
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Saved("SortPowerUpAmount"), 0);
    EXPECT_EQ(TextOf("SortButtonCount"), "+");

    // Shuffle's one stored use; while it runs the scene's blocker covers the buttons.
    Click("ShuffleButton");
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_EQ(TextOf("ShuffleButtonCount"), "+");
    EXPECT_EQ(Saved("ShufflePowerUpAmount"), 0);
    EXPECT_EQ(HitAt("SortButton"), "InputBlocker");
    ASSERT_TRUE(RunUntil([this] { return !Effects()->IsShuffling(); }, 3.0));

    // The next visit reads what was stored.
    Reopen(1);
    EXPECT_EQ(TextOf("SortButtonCount"), "+");
    EXPECT_EQ(TextOf("ShuffleButtonCount"), "+");
    EXPECT_EQ(Manager()->SortPowersAmount(), 0);
}

TEST_F(Panel, LockTableByStoredLevelGainedFlagsAndGainLevels) {
    struct Row {
        const char* what;
        int sortGain, shuffleGain;  // 0: the in-app tuning (3 and 4)
        int storedLevel;
        int sortGained, shuffleGained;
        bool sort, shuffle;
    };
    const std::vector<Row> rows = {
        {"first level", 0, 0, 1, 0, 0, false, false},
        {"Sort's gain level, not yet gained", 0, 0, 3, 0, 0, false, false},
        {"Sort's gain level, gained", 0, 0, 3, 1, 0, true, false},
        {"the level after Sort's, without a flag", 0, 0, 4, 0, 0, true, false},
        {"Shuffle's gain level, gained", 0, 0, 4, 0, 1, true, true},
        {"past both", 0, 0, 5, 0, 0, true, true},
        {"flags alone", 0, 0, 2, 1, 1, true, true},
        {"remote: before both", 6, 8, 5, 0, 0, false, false},
        {"remote: past Sort", 6, 8, 7, 0, 0, true, false},
        {"remote: past both", 6, 8, 9, 0, 0, true, true},
        {"remote, equal: their level", 4, 4, 4, 0, 0, false, false},
        {"remote, equal: the next level", 4, 4, 5, 0, 0, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::map<std::string, int> flags = {{"IsSortPowerGained", r.sortGained}, {"IsShufflePowerGained", r.shuffleGained}};
        // Any scene: from level 16 on the scenes of levels 2 to 15 come back.
        const int scene = 2 + r.storedLevel % 14;
        if (r.sortGain) OpenTuned(scene, RemoteGains(r.sortGain, r.shuffleGain), r.storedLevel, flags);
        else OpenLevel(scene, "{}", r.storedLevel, 1, flags);
        EXPECT_EQ(Usable(true), r.sort);
        EXPECT_EQ(Usable(false), r.shuffle);
        if (r.sort) {
            EXPECT_EQ(TextOf("SortButtonCount"), "1");
        }
        // A locked button ignores taps.
        if (!r.sort && !Blocking()) {
            Click("SortButton");
            world().RunFor(0.5);
            EXPECT_TRUE(Events().empty());
            EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
        }
    }
}

TEST_F(Panel, EveryLevelSceneCarriesTheButtonsThePanelAndTheUnlockWindow) {
    for (int scene = 1; scene <= 16; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        OpenLevel(scene, "{}", 5);
        for (const char* name : {"SortButton", "ShuffleButton", "PowerUpPanel", "UnlockPowerUpWindow"}) EXPECT_NE(Object(name), nullptr);
        EXPECT_EQ(HitAt("SortButton"), "SortButton");  // reachable, in the bottom 190 pixels the field leaves free
        for (const char* name : {"SortButton", "ShuffleButton", "SortButtonBadge", "ShuffleButtonBadge"})
            EXPECT_LE(Object(name)->GetComponent<engine::RectTransform>()->ScreenRect().yMax(), 190.0f) << name;
    }
}

TEST_F(Panel, CoinsBoundaryExactlyThePriceAndOneCoinShortWithTheNoticesTimings) {
    // Exactly the price: all of it goes, Sort applies once the panel has closed, the stored count stays.
    OpenUsable(100, 0);
    ParkOne();
    OpenPanel("SortButton");
    EXPECT_EQ(TextOf("PowerUpCoins"), "100");
    const double tap = Now();
    Click("PowerUpCoins");
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Sort", "Click"), Ev("Sort", "Money")}));
    EXPECT_EQ(Plays("getwithcoins"), 1u);
    ASSERT_TRUE(RunUntil([this] { return Sorts() == 1; }, 2.0));
    EXPECT_NEAR(Now() - tap, 0.4, 3 * kFrame);  // punch, close, follow-up
    EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Saved("SortPowerUpAmount"), 0);
    EXPECT_EQ(TextOf("SortButtonCount"), "+");
    EXPECT_EQ(Blocks(), 0);
    world().RunFor(1.0);
    EXPECT_EQ(Sorts(), 1);

    // One coin short: the notice, in real time even with the game slowed down; the panel stays open.
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        OpenUsable(99, 0);
        ParkOne();
        OpenPanel("SortButton");
        world().time().timeScale = timeScale;
        engine::Journal::Clear();
        world().audio().Clear();
        Click("PowerUpCoins");
        ASSERT_TRUE(RunUntil([this] { return Ui()->IsInfoPlaying(); }, 1.0));
        const double start = RealNow();
        EXPECT_EQ(TextOf("PowerUpNotEnoughCoins"), PowerUpUIManager::NotEnoughMoneyMessage);
        EXPECT_EQ(Plays("nocoin"), 1u);
        // A second click while it shows: its event and sound, no second notice.
        Click("PowerUpCoins");
        world().RunFor(0.3);
        EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Sort", "Money"), Ev("Sort", "Money")}));
        EXPECT_EQ(Plays("getwithcoins"), 2u);
        EXPECT_EQ(Plays("nocoin"), 1u);
        const double grown = 0.2 / timeScale;
        ASSERT_TRUE(RunUntil([&] { return RealNow() - start >= grown; }, 1.0));
        EXPECT_FLOAT_EQ(ScaleOf("PowerUpNotEnoughCoins"), 1.0f);
        ASSERT_TRUE(RunUntil([&] { return RealNow() - start >= 1.5 - kFrame; }, 3.0));
        EXPECT_FLOAT_EQ(ScaleOf("PowerUpNotEnoughCoins"), 1.0f);
        ASSERT_TRUE(RunUntil([&] { return ScaleOf("PowerUpNotEnoughCoins") < 1.0f; }, 1.0));
        EXPECT_NEAR(RealNow() - start, 1.5, 2 * kFrame);  // the shrink starts 1.5 s of real time in
        ASSERT_TRUE(RunUntil([this] { return !Ui()->IsInfoPlaying(); }, 2.0));
        EXPECT_NEAR(RealNow() - start, 1.5 + grown, 3 * kFrame);
        EXPECT_EQ(ScaleOf("PowerUpNotEnoughCoins"), 0.0f);
        EXPECT_EQ(PanelState(), State::Open);
        EXPECT_EQ(Coins(), 99);
        EXPECT_EQ(Sorts(), 0);
        EXPECT_EQ(Saved("SortPowerUpAmount"), 0);
        world().time().timeScale = 1.0f;
    }
}

TEST_F(Panel, NothingToSortShowsItsNoticeAndSpendsNothing) {
    for (int uses : {1, 0}) {
        SCOPED_TRACE(std::to_string(uses) + " stored");
        OpenUsable(500, uses);
        Click("SortButton");
        EXPECT_EQ(TextOf("NothingToSort"), PowerUpUIManager::NothingToSortMessage);
        EXPECT_EQ(Plays("nocoin"), 1u);
        world().RunFor(0.2);
        EXPECT_FLOAT_EQ(ScaleOf("NothingToSort"), 1.0f);
        Click("SortButton");  // ignored while it shows: no second sound
        world().RunFor(1.0);
        EXPECT_EQ(Plays("nocoin"), 1u);
        EXPECT_TRUE(Events().empty());
        EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
        EXPECT_EQ(Sorts(), 0);
        EXPECT_EQ(Saved("SortPowerUpAmount"), uses);
        EXPECT_EQ(TextOf("SortButtonCount"), uses ? "1" : "+");
        ASSERT_TRUE(RunUntil([this] { return !Ui()->IsNoSortPlaying(); }, 2.0));
        EXPECT_EQ(ScaleOf("NothingToSort"), 0.0f);
    }
}

TEST_F(Panel, ThePanelIsReboundAtEachOpeningFromSortToShuffle) {
    OpenUsable(500, 0, 0);
    ParkOne();
    OpenPanel("SortButton");
    Click("PowerUpClose");
    ASSERT_TRUE(RunUntil([this] { return Ui()->PanelActions()->IsHidden(); }, 1.0));
    // A remote change of the price shows at the next opening.
    SetCurrency([](CurrencyConfig& c) { c.ShufflePowerUpCost = 75; });
    engine::Journal::Clear();
    OpenPanel("ShuffleButton");
    EXPECT_EQ(TextOf("PowerUpTitle"), "SHUFFLE");
    EXPECT_EQ(TextOf("PowerUpInfo"), PowerUpUIManager::ShuffleMessage);
    EXPECT_EQ(SpriteOf("PowerUpIcon")->name, "powerup_shuffle_icon");
    EXPECT_EQ(TextOf("PowerUpCoins"), "75");
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_EQ(Sorts(), 0);
    EXPECT_EQ(Coins(), 425);
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Shuffle", "Click"), Ev("Shuffle", "Money")}));
    // Closed, its buttons hold no listener of any opening.
    EXPECT_EQ(ButtonOf("PowerUpCoins")->listenerCount(), 0u);
    EXPECT_EQ(ButtonOf("PowerUpAd")->listenerCount(), 0u);

    // A negative price from the tuning charges nothing rather than paying the player.
    ASSERT_TRUE(RunUntil([this] { return !Effects()->IsShuffling(); }, 3.0));
    SetCurrency([](CurrencyConfig& c) { c.SortPowerUpCost = -40; });
    OpenPanel("SortButton");
    EXPECT_EQ(TextOf("PowerUpCoins"), "0");
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Sorts(), 1);
    EXPECT_EQ(Coins(), 425);
}

TEST_F(Panel, AShuffleWithAnEmptyLotSpendsItsUseAndBlocksInputForItsRun) {
    OpenUsable(0);
    // Every vehicle out of the lot: the last ones are still parked, boarding.
    const double end = Now() + 60.0;
    while (!VehicleService::Instance->Vehicles().empty() && Now() < end) {
        if (ParkingService::Instance->CheckForFreeSlot() && !Vehicle::IsMovingStraight)
            if (Vehicle* v = PickByNeed()) Tap(v);
        world().RunFor(0.1);
    }
    ASSERT_TRUE(VehicleService::Instance->Vehicles().empty());
    ASSERT_FALSE(Blocking());
    Click("ShuffleButton");
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_EQ(Saved("ShufflePowerUpAmount"), 0);
    EXPECT_EQ(TextOf("ShuffleButtonCount"), "+");
    world().RunFor(1.1);
    EXPECT_EQ(HitAt("SortButton"), "InputBlocker");
    // Six passes after waits of 0.1 s, growing: about 1.2 s in all.
    EXPECT_NEAR(TimeUntil([this] { return !Effects()->IsShuffling(); }, 3.0), 1.197 - 1.1 - kFrame, 3 * kFrame);
}

TEST_F(Panel, EachButtonOfThePanelReportsForThePowerUpShown) {
    struct Row {
        const char* opener;
        const char* button;
        const char* event;
        const char* clip;
    };
    for (const Row& r : {Row{"SortButton", "PowerUpClose", "Close", "button"}, Row{"ShuffleButton", "PowerUpClose", "Close", "button"},
                         Row{"SortButton", "PowerUpAd", "Reward", "getwithad"}, Row{"ShuffleButton", "PowerUpAd", "Reward", "getwithad"}}) {
        const std::string name = std::string(r.opener) == "SortButton" ? "Sort" : "Shuffle";
        SCOPED_TRACE(name + " " + r.button);
        OpenUsable(0, 0, 0, R"({"device": {"developmentEnvironment": true}})");
        ParkOne();
        OpenPanel(r.opener);
        world().audio().Clear();
        Click(r.button);
        world().RunFor(2.0);
        std::vector<std::string> want = {Ev(name, "Click"), Ev(name, r.event)};
        if (std::string(r.event) == "Reward") want.insert(want.end(), {"Ad {}", "Rewarded {}"});
        EXPECT_EQ(Events(), want);
        EXPECT_EQ(Plays(r.clip), 1u);
        EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
        const bool paid = std::string(r.event) == "Reward";
        EXPECT_EQ(Sorts() + Shuffles(), paid ? 1 : 0);
        if (paid) {
            EXPECT_TRUE(engine::Log::Contains(name + " power-up reached</color>"));
        }
        EXPECT_EQ(Blocks(), 0);
    }
}

// Mended: a second opening while the panel opens or is open raised the blocker again and rebound the
// panel, so the level stayed blocked after the close.
TEST_F(Panel, APanelAskedForAgainWhileOpeningOrOpenChangesNothing) {
    OpenUsable(500, 0, 0);
    ParkOne();
    Click("SortButton");
    Click("SortButton");    // within the punch
    Click("ShuffleButton");  // the other one too
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Sort", "Click")});
    EXPECT_EQ(Plays("button"), 1u);
    EXPECT_EQ(Blocks(), 1);
    Ui()->ShowPowerUpPanel(PowerUp::ShuffleCar);  // open: nothing changes
    Ui()->ShowPowerUpPanel(PowerUp::None);
    EXPECT_EQ(TextOf("PowerUpTitle"), "SORT");
    EXPECT_FALSE(Ui()->IsShuffle());
    EXPECT_EQ(Blocks(), 1);
    Ui()->ShowPowerUpPanel(static_cast<PowerUp>(7));
    EXPECT_TRUE(engine::Log::Contains("no panel for power-up 7"));
    Click("PowerUpClose");
    Click("PowerUpClose");
    world().RunFor(1.0);
    EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Sort", "Click"), Ev("Sort", "Close")}));
    EXPECT_EQ(Sorts() + Shuffles(), 0);
}

// Mended: the panel took a payment per click, and an advert's reward arriving after a coins payment
// applied the power-up a second time.
TEST_F(Panel, OnePaymentPerOpeningCoinsOrAdvert) {
    OpenUsable(500, 0, 0);
    WaitForRewarded();  // so that the availability the advert button follows says yes
    ParkOne();
    ScriptedAds ads;
    Ui()->Construct(ads.Ref());
    OpenPanel("SortButton");
    Click("PowerUpCoins");
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Sorts(), 1);

    // An advert out, then coins: the advert's late reward pays nothing.
    OpenPanel("SortButton");
    engine::Journal::Clear();
    Click("PowerUpAd");
    ASSERT_EQ(ads.requests.size(), 1u);
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Sorts(), 2);
    ads.Answer(true);
    world().RunFor(1.0);
    EXPECT_EQ(Sorts(), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Sort", "Reward"), Ev("Sort", "Money")}));

    // The advert paid first: a coins click after its reward pays nothing either.
    OpenPanel("SortButton");
    Click("PowerUpAd");
    ads.Answer(true);
    Click("PowerUpCoins");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Sorts(), 3);
    EXPECT_EQ(Blocks(), 0);
}

// Mended: an advert that closed without a reward or failed to show left the panel's advert button dead
// for the opening; a false answer paid and reported as a watched advert.
TEST_F(Panel, EveryAnswerOfTheAdvertServiceAndNone) {
    OpenUsable(0, 0, 0);
    WaitForRewarded();
    ParkOne();
    ScriptedAds ads;
    Ui()->Construct(ads.Ref());
    OpenPanel("ShuffleButton");
    engine::Journal::Clear();
    const std::string reward = Ev("Shuffle", "Reward");

    Click("PowerUpAd");
    Click("PowerUpAd");  // still out: no second request, no second event
    EXPECT_EQ(ads.requests.size(), 1u);
    ads.Answer(false);  // none was ready
    world().RunFor(1.0);
    EXPECT_EQ(PanelState(), State::Open);
    EXPECT_EQ(Shuffles(), 0);
    Click("PowerUpAd");  // answered: the player may try again
    EXPECT_EQ(ads.requests.size(), 2u);
    ads.EndWithoutReward();  // closed early or failed to show
    Click("PowerUpAd");
    EXPECT_EQ(ads.requests.size(), 3u);
    EXPECT_EQ(Events(), (std::vector<std::string>{reward, reward, reward}));
    ads.Answer(true);
    ads.Answer(true, 1);  // the ended advert's reward, after all: no second payment
    world().RunFor(1.0);
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{reward, reward, reward, "Ad {}", "Rewarded {}"}));
    ASSERT_TRUE(RunUntil([this] { return !Effects()->IsShuffling(); }, 3.0));

    // No advert available: the event and the sound only. One that never answers: the close still works,
    // and an answer after it pays nothing.
    ads.available = false;
    OpenPanel("ShuffleButton");
    engine::Journal::Clear();
    world().audio().Clear();
    Click("PowerUpAd");
    EXPECT_EQ(ads.requests.size(), 3u);
    EXPECT_EQ(Events(), std::vector<std::string>{reward});
    EXPECT_EQ(Plays("getwithad"), 1u);
    ads.available = true;
    Click("PowerUpAd");
    ASSERT_EQ(ads.requests.size(), 4u);
    Click("PowerUpClose");
    world().RunFor(1.0);
    ads.Answer(true);
    world().RunFor(1.0);
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_TRUE(Ui()->PanelActions()->IsHidden());
    EXPECT_EQ(Blocks(), 0);

    // The advert button follows the service's availability: greyed and deaf while it says no.
    for (bool available : {false, true}) {
        Ads()->OnRewardedAvailabilityChanged(available);
        EXPECT_EQ(SpriteOf("PowerUpAdIcon")->name, available ? "ad_active" : "ad_inactive");
        EXPECT_EQ(ButtonOf("PowerUpAd")->enabled(), available);
    }
}

// The same through the real advertising service: its close and failure notices end the advert.
TEST_F(Panel, TheServicesEndNoticeGivesTheAdvertButtonBack) {
    for (const char* settings : {R"({"ironSource": {"rewarded": {"reward": "none"}}})", R"({"ironSource": {"rewarded": {"showFails": true}}})"}) {
        SCOPED_TRACE(settings);
        OpenUsable(0, 0, 0, settings);
        WaitForRewarded();
        ParkOne();
        OpenPanel("SortButton");
        Click("PowerUpAd");
        Click("PowerUpAd");
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 1u);
        world().RunFor(8.0);
        EXPECT_EQ(PanelState(), State::Open);
        EXPECT_EQ(Sorts(), 0);
        engine::Journal::Clear();
        Click("PowerUpAd");
        EXPECT_EQ(Events(), std::vector<std::string>{Ev("Sort", "Reward")});
    }
}

}  // namespace
}  // namespace windows_test
