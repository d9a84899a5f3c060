// The unlock window in a real level, through taps: it opens at each gain level (in-app and remote),
// flies the icon onto its button in 0.84 s behind a blocker of its own and stores the flag; equal gain
// levels, a retry once gained, a level left before the button or during the flight, and the mended
// double tap.
#include "test_powerups_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class Unlock : public PowerUpLevel {
protected:
    bool WaitForWindow() { return RunUntil([this] { return Gift()->Actions()->state() == State::Open; }, 1.0); }
    std::string Picture(const std::string& name) {
        const engine::Sprite* s = SpriteOf(name);
        return s ? s->name : std::string();
    }
    const char* Flag(bool sort) { return sort ? "IsSortPowerGained" : "IsShufflePowerGained"; }
};

TEST_F(Unlock, AtEachGainLevelTheIconFliesOntoItsButtonAndTheFlagIsStored) {
    struct Row {
        const char* what;
        int sortGain, shuffleGain;  // 0: the in-app tuning (3 and 4)
        int storedLevel;
        bool sort;
    };
    for (const Row& r : {Row{"Sort, in-app", 0, 0, 3, true}, Row{"Shuffle, in-app", 0, 0, 4, false},
                         Row{"Sort, remote", 7, 9, 7, true}, Row{"Shuffle, remote", 7, 9, 9, false}}) {
        SCOPED_TRACE(r.what);
        // In level 5's scene, where no help window opens over the unlock window.
        if (r.sortGain) OpenTuned(5, RemoteGains(r.sortGain, r.shuffleGain), r.storedLevel);
        else OpenLevel(5, "{}", r.storedLevel);
        const std::string button = r.sort ? "SortButton" : "ShuffleButton";
        ASSERT_TRUE(Gift()->ShouldOpen());
        EXPECT_EQ(Gift()->IsSortPowerUp(), r.sort);
        ASSERT_TRUE(WaitForWindow());
        EXPECT_EQ(Blocks(), 1);
        EXPECT_EQ(Picture("UnlockTitle"), r.sort ? "powerup_sort_title" : "powerup_shuffle_title");
        EXPECT_EQ(Picture("UnlockIcon"), r.sort ? "powerup_sort_icon" : "powerup_shuffle_icon");
        EXPECT_EQ(TextOf("UnlockInfo"), r.sort ? UnlockPowerUp::SortMessage : UnlockPowerUp::ShuffleMessage);
        EXPECT_FALSE(Usable(r.sort));
        EXPECT_EQ(Usable(!r.sort), !r.sort);  // on Sort's level Shuffle stays locked; on Shuffle's Sort is usable

        const double tap = Now();
        Click("UnlockGet");
        EXPECT_EQ(Plays("button"), 1u);
        ASSERT_TRUE(RunUntil([this] { return Gift()->IsFlying(); }, 0.5));
        EXPECT_NEAR(Now() - tap, 0.15, 2 * kFrame);  // the punch first
        // While the icon flies its own blocker takes every tap, on the screen's buttons and on the lot.
        EXPECT_TRUE(Shown("UnlockInputBlocker"));
        world().RunFor(0.4);
        EXPECT_EQ(Blocks(), 0);  // the window has closed and let the scene's blocker go
        EXPECT_EQ(HitAt(button), "UnlockInputBlocker");
        EXPECT_EQ(HitAt("FreeCoinsOpen"), "UnlockInputBlocker");
        Vehicle* v = VehicleService::Instance->Vehicles().front().get();
        Tap(v);
        world().Step();
        EXPECT_EQ(v->State(), VehicleState::Standing);
        EXPECT_EQ(Saved(Flag(r.sort), 0), 0);

        ASSERT_TRUE(RunUntil([&] { return Saved(Flag(r.sort), 0) == 1; }, 2.0));
        EXPECT_NEAR(Now() - tap, 0.15 + 0.84, 3 * kFrame);
        EXPECT_FALSE(Gift()->IsFlying());
        EXPECT_FALSE(Shown("UnlockIcon"));
        EXPECT_FALSE(Shown("UnlockInputBlocker"));
        ExpectRectNear(Object("UnlockIcon")->GetComponent<engine::RectTransform>()->ScreenRect(),
                       Object(button)->GetComponent<engine::RectTransform>()->ScreenRect());
        EXPECT_TRUE(Usable(r.sort));
        EXPECT_EQ(TextOf(button + "Count"), "1");
        EXPECT_EQ(Saved(Flag(!r.sort), 0), 0);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(HitAt(button), button);
    }
}

TEST_F(Unlock, EqualGainLevelsOfferSortThereAndShuffleOnTheRetry) {
    OpenTuned(1, RemoteGains(4, 4), 4);
    ASSERT_TRUE(Gift()->ShouldOpen());
    EXPECT_TRUE(Gift()->IsSortPowerUp());
    ASSERT_TRUE(WaitForWindow());
    Click("UnlockGet");
    world().RunFor(1.5);
    EXPECT_TRUE(Usable(true));
    EXPECT_FALSE(Usable(false));
    // The same level again: Sort is gained, so the window now gives Shuffle.
    Reopen(1);
    ASSERT_TRUE(Gift()->ShouldOpen());
    EXPECT_FALSE(Gift()->IsSortPowerUp());
    EXPECT_TRUE(Usable(true));
    // The next level: both usable without any window.
    world().store().SetInt("LVLPRGRS", 5);
    world().store().SetInt("IsShufflePowerGained", 0);
    Reopen(2);
    EXPECT_FALSE(Gift()->ShouldOpen());
    EXPECT_TRUE(Usable(true));
    EXPECT_TRUE(Usable(false));
}

TEST_F(Unlock, OnceGainedARetryOpensNoWindowAndALevelLeftEarlyStoresNothing) {
    OpenLevel(1, "{}", 3);
    ASSERT_TRUE(WaitForWindow());
    // Left before the button: nothing stored, and the window opens again on the next visit.
    Reopen(1);
    EXPECT_EQ(Saved("IsSortPowerGained", 0), 0);
    ASSERT_TRUE(WaitForWindow());
    // Left during the flight: the same.
    Click("UnlockGet");
    world().RunFor(0.5);
    ASSERT_TRUE(Gift()->IsFlying());
    Reopen(1);
    EXPECT_EQ(Saved("IsSortPowerGained", 0), 0);
    ASSERT_TRUE(WaitForWindow());
    // Gained: a retry shows the button usable at once.
    Click("UnlockGet");
    world().RunFor(1.5);
    ASSERT_EQ(Saved("IsSortPowerGained", 0), 1);
    Reopen(1);
    EXPECT_FALSE(Gift()->ShouldOpen());
    EXPECT_TRUE(Gift()->Actions()->IsHidden());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(Usable(true));
}

// Mended: a second tap on the button started a second flight.
TEST_F(Unlock, ASecondTapOnTheButtonStartsNoSecondFlight) {
    OpenLevel(1, "{}", 3);
    ASSERT_TRUE(WaitForWindow());
    auto* get = ButtonOf("UnlockGet");
    get->Press();
    get->Press();  // the same frame
    Click("UnlockGet");  // and a frame later, within the punch
    EXPECT_EQ(Plays("button"), 1u);
    world().RunFor(0.3);
    Click("UnlockGet");  // during the flight: its blocker takes it
    EXPECT_EQ(Plays("button"), 1u);
    world().RunFor(1.5);
    EXPECT_EQ(Saved("IsSortPowerGained", 0), 1);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(Shown("UnlockInputBlocker"));
    EXPECT_TRUE(Usable(true));
}

}  // namespace
}  // namespace windows_test
