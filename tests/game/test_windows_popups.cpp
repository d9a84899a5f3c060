// The shared window animation and the scene's input blocker, in a real level scene: the blocker count
// over opens and closes of several windows (opening an open window and closing a closed one mended to
// count once), the open, punch, close and follow-up timings, double taps, and the rewarded buttons' look.
#include "test_windows_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class Popups : public WindowsLevel {
protected:
    PopUpsActions* A() { return world().FindObjectOfType<FreeCoins>()->Actions(); }
    PopUpsActions* B() { return DefeatPanel::Instance->Actions(); }
    PopUpsActions* C() { return FreeSlot::Instance->Actions(); }
};

TEST_F(Popups, TheBlockerCountsOpenWindowsOnceEach) {
    OpenLevel(1);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(Blocking());
    struct Row {
        const char* what;
        std::function<void()> step;
        int count;
    };
    const std::vector<Row> rows = {
        {"open A", [&] { A()->OpenWindow(); }, 1},
        {"open A again", [&] { A()->OpenWindow(); }, 1},
        {"open B", [&] { B()->OpenWindow(); }, 2},
        {"close A", [&] { A()->CloseWindow(); }, 1},
        {"close A again", [&] { A()->CloseWindow(); }, 1},
        {"close B", [&] { B()->CloseWindow([] {}); }, 0},
        {"a release with nothing held", [&] { SceneObjectsBlock::Instance->ToggleBlock(false); }, 0},
        {"open C then close it while it opens", [&] { C()->OpenWindow(); C()->CloseWindow(); }, 0},
        {"open A twice in one frame", [&] { A()->OpenWindow(); A()->OpenWindow(); }, 1},
        {"close A, and open it again while it closes", [&] { A()->CloseWindow(); world().RunFor(0.05); A()->OpenWindow(); }, 1},
        {"close A twice in one frame", [&] { A()->CloseWindow(); A()->CloseWindow(); }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.step();
        world().RunFor(0.3);
        EXPECT_EQ(Blocks(), r.count);
        EXPECT_EQ(Blocking(), r.count > 0);
    }
    EXPECT_TRUE(A()->IsHidden());
    EXPECT_FALSE(Shown("FreeCoinsWindowContent"));
    EXPECT_FALSE(Shown("FreeCoinsWindowBackground"));
}

TEST_F(Popups, OpenPunchCloseAndFollowUpTimings) {
    OpenLevel(1);
    auto* content = Object("FreeCoinsWindowContent");
    auto* back = Object("FreeCoinsWindowBackground")->GetComponent<engine::Image>();
    const engine::Vec4 designer = back->color;
    // Hidden from the start: scale 0, alpha 0, both objects off, the colour kept.
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(back->color.a, 0.0f);
    EXPECT_FALSE(content->activeSelf());

    A()->OpenWindow();
    EXPECT_TRUE(Blocking());  // at once
    world().RunFor(0.075);
    EXPECT_GT(content->transform().localScale().x, 0.4f);
    EXPECT_LT(content->transform().localScale().x, 1.0f);
    world().RunFor(0.075);
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(back->color.a, PopUpsActions::MaxAlfaForBack);
    EXPECT_EQ(engine::Vec3(back->color), engine::Vec3(designer));
    EXPECT_EQ(A()->state(), State::Open);

    // A punch whose action closes the window with a follow-up.
    engine::Button* button = ButtonOf("FreeCoinsClose");
    const double tap = Now();
    double released = -1.0, followUp = -1.0;
    A()->ButtonScalerAfterClick(*button, [&] { A()->CloseWindow([&] { followUp = Now(); }); });
    while (Now() - tap < 0.6) {
        world().Step();
        if (released < 0.0 && !Blocking()) released = Now();
        if (Near(Now() - tap, 0.15, 0.5 * kFrame)) {
            EXPECT_NEAR(button->transform().localScale().x, 1.15f, 0.01f);
        }
    }
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    EXPECT_NEAR(released - tap, 0.30, 2 * kFrame);
    EXPECT_NEAR(followUp - tap, 0.40, 3 * kFrame);
    EXPECT_FALSE(content->activeSelf());

    // A close with an empty follow-up: closed and released at 0.15 s, nothing else.
    A()->OpenWindow();
    world().RunFor(0.3);
    const double close = Now();
    A()->CloseWindow(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Blocking(); }, 1.0));
    EXPECT_NEAR(Now() - close, 0.15, 2 * kFrame);
    EXPECT_TRUE(A()->IsHidden());
}

TEST_F(Popups, TapsReachTheWindowsAndADoubleTapOnCloseReleasesOnce) {
    OpenLevel(1);
    Vehicle* v = AllVehicles().front();
    Click("FreeCoinsOpen");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FreeCoins", "Click")});
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(RunUntil([&] { return A()->state() == State::Open; }, 1.0));
    EXPECT_EQ(Blocks(), 1);
    // The open window's background catches taps around its content; the level's buttons and vehicles
    // get none.
    EXPECT_EQ(HitAt("FreeCoinsOpen"), "FreeCoinsWindowBackground");
    Tap(v);
    world().RunFor(0.3);
    EXPECT_EQ(v->State(), VehicleState::Standing);

    engine::Journal::Clear();
    Click("FreeCoinsClose");
    Click("FreeCoinsClose");
    world().RunFor(1.0);
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FreeCoins", "Close")});
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(Blocking());
    // Later windows raise and release the blocker as usual.
    B()->OpenWindow();
    world().RunFor(0.3);
    EXPECT_EQ(Blocks(), 1);
    B()->CloseWindow();
    world().RunFor(0.3);
    EXPECT_EQ(Blocks(), 0);
    Tap(v);
    world().RunFor(0.3);
    EXPECT_NE(v->State(), VehicleState::Standing);
}

TEST_F(Popups, RewardedButtonsTakeTheirLookAndRefreshHalfASecondAfterShown) {
    OpenLevel(1);
    WaitForRewarded();
    auto* disabler = Object("FreeCoinsWindowContent")->GetComponent<ButtonDisabler>();
    ASSERT_NE(disabler, nullptr);
    engine::Button* slotAd = ButtonOf("FreeSlotAd");
    auto* slotAdIcon = Object("FreeSlotAdIcon")->GetComponent<engine::Image>();
    disabler->ChangeAdSprite(*slotAd, *slotAdIcon, false);
    EXPECT_FALSE(slotAd->enabled());
    EXPECT_EQ(slotAdIcon->sprite, disabler->NonActiveRewarded());
    disabler->ChangeAdSprite(*slotAd, *slotAdIcon, true);
    EXPECT_TRUE(slotAd->enabled());
    EXPECT_EQ(slotAdIcon->sprite, disabler->ActiveRewarded());

    // The last broadcast said "none": every rewarded button of the scene looks unavailable.
    Ads()->OnRewardedAvailabilityChanged(false);
    EXPECT_FALSE(slotAd->enabled());
    EXPECT_FALSE(ButtonOf("FreeCoinsAd")->enabled());
    int broadcasts = 0;
    engine::Subscription counting(Ads()->RewardedAvailabilityChanged(), [&](bool) { ++broadcasts; });
    // Showing the free-coins window activates its disabler: half a second later the current
    // availability goes to every subscriber, the other window's button included.
    A()->OpenWindow();
    const double shown = Now();
    ASSERT_TRUE(RunUntil([&] { return broadcasts > 0; }, 1.0));
    EXPECT_NEAR(Now() - shown, ButtonDisabler::SecondsToWait, 2 * kFrame);
    EXPECT_EQ(broadcasts, 1);
    EXPECT_TRUE(slotAd->enabled());
    EXPECT_EQ(slotAdIcon->sprite, disabler->ActiveRewarded());
    EXPECT_TRUE(ButtonOf("FreeCoinsAd")->enabled());
}

}  // namespace
}  // namespace windows_test
