// The level's end: the win with its reports, reward and real-time delays; near defeat with and without a
// locked slot, the rescue and the refusal; and the locked-slot taps mended.
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

class Outcome : public PuzzleLevel {
protected:
    // The slots filled uselessly, noting when the last vehicle parked.
    void FillSlots(int count) {
        FillSlotsUselessly(count);
        lastParked = Now();
    }
    int SortCount() { return world().FindObjectOfType<PowerUpEffects>()->SortCount(); }
    std::string CoinsShown() {
        for (auto* t : world().FindObjectsOfType<engine::Text>(true))
            if (t->gameObject().name() == "CoinsAfterLevel") return t->text;
        return "";
    }
    double lastParked = 0.0;
};

struct WinCase {
    int storedLevel;
    const char* singleEvent;  // or null
};

class Win : public Outcome, public ::testing::WithParamInterface<WinCase> {};

INSTANTIATE_TEST_SUITE_P(StoredLevels, Win,
                         ::testing::Values(WinCase{1, nullptr}, WinCase{2, "Level_2_completed"},
                                           WinCase{4, "Level_4_completed"}));

TEST_P(Win, TheLastDepartureWinsReportsAndOpensTheWindowOneRealSecondLater) {
    const WinCase c = GetParam();
    Open(1);
    world().store().SetInt("LVLPRGRS", c.storedLevel);
    auto* gs = GameService::Instance.get();
    // Half speed from here on: the win's two delays still take one real second.
    world().time().timeScale = 0.5f;
    // Mended: the raised level is stored before the win is reported, so that a kill in between keeps it.
    std::vector<int> storedWhenReported;
    analytics->onEvent = [&](const std::string&) { storedWhenReported.push_back(world().store().GetInt("LVLPRGRS", 0)); };
    WinByNeed();
    analytics->onEvent = nullptr;
    ASSERT_TRUE(gs->IsWon());
    const double won = RealNow();  // within 0.1 s of game time, 0.2 s of real time
    EXPECT_EQ(gs->WinCount(), 7);
    EXPECT_EQ(world().store().GetInt("LVLPRGRS", 0), c.storedLevel + 1);  // raised before the window opens
    EXPECT_FALSE(WinPanel::Instance->IsOpen());

    const std::string completed = std::to_string(c.storedLevel) + "Complete";
    auto it = std::find_if(analytics->events.begin(), analytics->events.end(),
                           [&](const std::string& e) { return e.find(completed) != std::string::npos; });
    ASSERT_NE(it, analytics->events.end());
    const size_t singles = static_cast<size_t>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                                             [](const std::string& e) { return e.rfind("Level_", 0) == 0; }));
    if (c.singleEvent) {
        ASSERT_NE(it + 1, analytics->events.end());
        EXPECT_EQ(*(it + 1), c.singleEvent);
        EXPECT_EQ(singles, 1u);
    } else {
        EXPECT_EQ(singles, 0u);
    }
    const auto at = static_cast<size_t>(it - analytics->events.begin());
    ASSERT_LT(at, storedWhenReported.size());
    EXPECT_EQ(storedWhenReported[at], c.storedLevel + 1);
    EXPECT_EQ(CoinsShown(), "20");

    ASSERT_TRUE(RunUntil([] { return WinPanel::Instance->IsOpen(); }, 2.0));
    EXPECT_GE(RealNow() - won, 0.8);
    EXPECT_LE(RealNow() - won, 1.0 + 2 * kFrame);
    ASSERT_EQ(PlaysOf("win").size(), 1u);
    EXPECT_NEAR(PlaysOf("win")[0].realTime, RealNow(), 1e-9);  // the sound and the window together

    // A second count changes nothing; locked slots take no taps any more.
    gs->CheckGameWin();
    EXPECT_EQ(gs->WinCount(), 7);
    Tap(Slot(5));
    world().RunFor(1.5);
    EXPECT_EQ(WinPanel::Instance->OpenCount(), 1);
    EXPECT_EQ(FreeSlot::Instance->OpenCount(), 0);
    EXPECT_EQ(world().store().GetInt("LVLPRGRS", 0), c.storedLevel + 1);
}

TEST_F(Outcome, NearDefeatOffersTheLockedSlotAndAClosedOfferLosesTheLevel) {
    Open(1);
    FillSlots(4);
    auto* gs = GameService::Instance.get();
    auto* offer = FreeSlot::Instance.get();
    ASSERT_TRUE(RunUntil([&] { return offer->IsOpen(); }, 1.0));
    EXPECT_NEAR(Now() - lastParked, 0.5, 2 * kFrame);
    EXPECT_TRUE(offer->IsNearDefeat());
    EXPECT_EQ(offer->CurrentSlot(), Slot(5));
    EXPECT_EQ(gs->Outcome(), LevelOutcome::NearDefeat);

    offer->Close();
    const double closed = Now();
    EXPECT_EQ(gs->Outcome(), LevelOutcome::DefeatPending);
    world().Step();
    Tap(Slot(5));  // mended: no offer while the defeat is pending
    world().Step();
    EXPECT_FALSE(offer->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return gs->GameOver(); }, 1.0));
    EXPECT_NEAR(Now() - closed, 0.4, 2 * kFrame);
    EXPECT_EQ(Plays("fail"), 1u);
    EXPECT_TRUE(DefeatPanel::Instance->IsOpen());
    EXPECT_EQ(gs->Outcome(), LevelOutcome::Lost);

    // Lost: no vehicle and no locked slot takes a tap.
    Tap(V(5));
    Tap(Slot(5));
    world().RunFor(0.5);
    EXPECT_EQ(V(5)->State(), VehicleState::Standing);
    EXPECT_EQ(offer->OpenCount(), 1);
    EXPECT_EQ(SortCount(), 0);
}

TEST_F(Outcome, TakingTheSlotNearDefeatSortsTheQueueAndPlayGoesOn) {
    Open(1);
    FillSlots(4);
    auto* gs = GameService::Instance.get();
    auto* offer = FreeSlot::Instance.get();
    ASSERT_TRUE(RunUntil([&] { return offer->IsOpen(); }, 1.0));
    world().store().SetInt("TotalCoins", offer->ShownCost());  // the slot is taken for coins
    offer->TakeSlot();
    EXPECT_EQ(SortCount(), 1);
    EXPECT_EQ(gs->Outcome(), LevelOutcome::Playing);
    world().RunFor(1.0);  // the slot unlocks as the window has closed
    EXPECT_TRUE(Slot(5)->IsActive());
    EXPECT_EQ(ParkingService::Instance->Slots().back().get(), Slot(5));  // unlocked slots come last
    EXPECT_FALSE(gs->GameOver());
    EXPECT_FALSE(offer->IsOpen());
    Vehicle* v = V(5);
    TapAndStep(v);
    EXPECT_EQ(v->Slot(), Slot(5));
}

TEST_F(Outcome, NearDefeatWithoutALockedSlotLosesAtOnce) {
    Open(4);  // no locked slot
    ASSERT_EQ(ParkingService::Instance->CheckForFreeAdSlot(), nullptr);
    FillSlots(static_cast<int>(ParkingService::Instance->Slots().size()));
    auto* gs = GameService::Instance.get();
    ASSERT_TRUE(RunUntil([&] { return gs->GameOver(); }, 2.0));
    EXPECT_NEAR(Now() - lastParked, 0.5 + 0.4, 3 * kFrame);
    EXPECT_EQ(FreeSlot::Instance->OpenCount(), 0);
    EXPECT_TRUE(DefeatPanel::Instance->IsOpen());
    EXPECT_EQ(Plays("fail"), 1u);
    EXPECT_TRUE(engine::Log::Contains("<color=red>Попередження: гра закінчена</color>"));
}

// Mended: a level scene whose offer has been removed still ends. Near defeat with a locked slot but no
// offer to show it in is a loss, after the same delays.
TEST_F(Outcome, NearDefeatWithoutTheOfferInTheSceneLosesAtOnce) {
    Open(1);
    ASSERT_NE(ParkingService::Instance->CheckForFreeAdSlot(), nullptr);
    world().Destroy(*FreeSlot::Instance.get());
    world().Step();
    ASSERT_EQ(FreeSlot::Instance.get(), nullptr);
    FillSlots(4);
    auto* gs = GameService::Instance.get();
    ASSERT_TRUE(RunUntil([&] { return gs->GameOver(); }, 2.0));
    EXPECT_NEAR(Now() - lastParked, 0.5 + 0.4, 3 * kFrame);
    EXPECT_EQ(gs->Outcome(), LevelOutcome::Lost);
    EXPECT_TRUE(engine::Log::Contains("no extra-slot offer in the scene: the level is lost"));
    EXPECT_TRUE(DefeatPanel::Instance->IsOpen());
    EXPECT_EQ(Plays("fail"), 1u);
    EXPECT_FALSE(Slot(5)->IsActive());
}

TEST_F(Outcome, AParkedMatchOrAFreeSlotIsNoNearDefeat) {
    Open(1);
    FillSlots(3);
    world().RunFor(1.0);
    EXPECT_EQ(GameService::Instance->Outcome(), LevelOutcome::Playing);  // a slot is still free
    EXPECT_TRUE(engine::Log::Contains("<color=yellow>Попередження: залишився лише один слот</color>"));
    // The head's colour stands parked, even if that vehicle cannot take it: no near defeat either.
    ParkingService::Instance->ParkedVehicles()[0]->ChangeColor(ColorEnum::Red);
    EXPECT_TRUE(GameService::Instance->IfSameColorVehicleParked());
}

// Mended: a locked slot opens the offer only from the playing field, once, and while the level is on;
// unlocking an active slot changes nothing.
TEST_F(Outcome, LockedSlotTapsAndUnlocking) {
    Open(1);
    auto* offer = FreeSlot::Instance.get();
    auto* fade = game->Find("BlackFade")->GetComponent<engine::Image>();
    fade->raycastTarget = true;  // an interface element over the whole screen
    Tap(Slot(5));
    world().Step();
    EXPECT_FALSE(offer->IsOpen());
    fade->raycastTarget = false;

    Tap(Slot(1));  // an active slot
    world().Step();
    EXPECT_FALSE(offer->IsOpen());
    Tap(Slot(5));
    world().Step();
    ASSERT_TRUE(offer->IsOpen());
    EXPECT_FALSE(offer->IsNearDefeat());
    EXPECT_EQ(offer->CurrentSlot(), Slot(5));
    EXPECT_EQ(Plays("button"), 1u);
    Tap(Slot(5));  // the offer is already open
    world().Step();
    EXPECT_EQ(offer->OpenCount(), 1);
    EXPECT_EQ(Plays("button"), 1u);

    // Closing an offer opened from the slot is not a defeat.
    offer->Close();
    world().RunFor(1.0);
    EXPECT_FALSE(GameService::Instance->GameOver());

    const size_t active = ParkingService::Instance->Slots().size();
    Slot(5)->ActivateSlot();
    Slot(5)->ActivateSlot();
    Slot(1)->ActivateSlot();
    EXPECT_EQ(ParkingService::Instance->Slots().size(), active + 1);
    EXPECT_FALSE(Slot(5)->GetComponent<ParkingSlots>()->transform().Find("Locked")->gameObject().activeSelf());
    EXPECT_TRUE(Slot(5)->transform().Find("Normal")->gameObject().activeSelf());
    EXPECT_EQ(ParkingService::Instance->CheckForFreeAdSlot(), nullptr);
}

}  // namespace
}  // namespace puzzle_test
