// The restart confirmation and the first levels' help window in a real level: the restart with and
// without an interstitial, its close, one yes per opening; the help's opening a second of game time into
// the scene, only in the levels that teach, its OK with the rewarded-grant clip.
#include "test_windows_inlevel_support.h"

namespace windows_test {
namespace {

constexpr const char* kNoInterstitial = R"({"ironSource": {"interstitial": {"loadFailures": -1}}})";

class RestartTest : public InLevelWindows {};

TEST_F(RestartTest, YesWithoutAnInterstitialPlaysTheSameLevelAgainThroughTheLoadingScreen) {
    OpenLevel(6, kNoInterstitial, 5);
    Click("RestartOpen");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Restart", "Click")});
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(RunUntil([&] { return FullyOpen(Restarter()); }, 1.0));
    EXPECT_EQ(Blocks(), 1);
    engine::Journal::Clear();
    world().audio().Clear();
    const double tap = Now();
    Click("RestartYes");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Restart", "Yes")});
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_EQ(Plays("button"), 1u);
    // The punch starts at once; the window closes; the level is asked for again about 0.4 s after the tap.
    world().RunFor(0.1);
    EXPECT_GT(ScaleOf("RestartYes"), 1.05f);
    ASSERT_TRUE(RunUntil([] { return LevelService::IsChangingScene(); }, 1.0));
    EXPECT_NEAR(Now() - tap, 0.4, 3 * kFrame);
    EXPECT_FALSE(Shown("RestartWindowContent"));
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 1.0));
    EXPECT_EQ(Stored("LVLPRGRS"), 5);
    // The loading screen chooses the scene of the stored counter.
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 5; }, 5.0));
}

TEST_F(RestartTest, YesWithAnInterstitialPunchesOnlyAfterItHasClosed) {
    OpenLevel(6, "{}", 6);
    WaitForInterstitial();
    OpenThrough("RestartOpen", Restarter());
    Click("RestartYes");
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), 1u);
    world().RunFor(0.5);
    EXPECT_FLOAT_EQ(ScaleOf("RestartYes"), 1.0f);
    EXPECT_EQ(Restarter()->Actions()->state(), State::Open);
    ASSERT_TRUE(RunUntil([] { return boot_support::Notices("ironSource", "InterstitialClosed") > 0; }, 3.0));
    const double closed = Now();
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 3.0));
    EXPECT_NEAR(Now() - closed, 0.5, 4 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 6; }, 5.0));
}

TEST_F(RestartTest, CloseKeepsTheLevel) {
    OpenLevel(6, kNoInterstitial, 6);
    OpenThrough("RestartOpen", Restarter());
    Click("RestartClose");
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Restart", "Close")});
    EXPECT_EQ(Plays("button"), 1u);
    EXPECT_EQ(Vibrations(), 0u);
    ASSERT_TRUE(RunUntil([&] { return Restarter()->Actions()->IsHidden(); }, 1.0));
    EXPECT_EQ(Blocks(), 0);
    world().RunFor(1.0);
    EXPECT_EQ(world().activeSceneIndex(), 6);
    EXPECT_FALSE(LevelService::IsChangingScene());
}

// Mended: one yes per opening: a second tap on yes, or a close right after it, changes nothing; the
// level restarts once.
TEST_F(RestartTest, OneYesPerOpening) {
    for (const char* second : {"RestartYes", "RestartClose"}) {
        SCOPED_TRACE(second);
        OpenLevel(6, kNoInterstitial, 6);
        OpenThrough("RestartOpen", Restarter());
        Click("RestartYes");
        Click(second);
        EXPECT_EQ(Events(), std::vector<std::string>{Ev("Restart", "Yes")});
        EXPECT_EQ(Vibrations(), 1u);
        EXPECT_EQ(Plays("button"), 1u);
        EXPECT_EQ(LoadingScenesWithin(1.0), 1u);
    }
}

// The restart's yes and the settings' skip both leave through an interstitial: one that fails to show
// lets the level go at once; one that never closes keeps the level (and the counter the skip raised)
// without a second change, however often the player taps again.
TEST_F(RestartTest, AnInterstitialThatFailsToShowOrNeverClosesBeforeLeaving) {
    struct Way {
        const char* open;
        const char* leave;
        int scene;  // the scene that follows
    };
    struct Answer {
        const char* what;
        const char* settings;
        bool closes;
    };
    for (const Way& way : {Way{"RestartOpen", "RestartYes", 6}, Way{"SettingsOpen", "SkipLevel", 7}}) {
        for (const Answer& answer : {Answer{"fails to show", R"({"ironSource": {"interstitial": {"showFails": true}}})", true},
                                     Answer{"never closes", R"({"ironSource": {"showSeconds": 100000}})", false}}) {
            SCOPED_TRACE(std::string(way.leave) + ", the advert " + answer.what);
            OpenLevel(6, answer.settings, 6);
            WaitForInterstitial();
            SetInter([](InterConfig& i) {
                i.AreThereIntersAfterLevels = true;
                i.ArePartialInters = false;
            });
            PopUpWindow* window = way.scene == 6 ? static_cast<PopUpWindow*>(Restarter()) : SettingsWindow();
            OpenThrough(way.open, window);
            Click(way.leave);
            EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), 1u);
            if (answer.closes) {
                ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 3.0));
                ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == way.scene; }, 5.0));
                EXPECT_EQ(Stored("LVLPRGRS"), way.scene);
                continue;
            }
            world().RunFor(5.0);
            Click(way.leave);
            EXPECT_EQ(LoadingScenesWithin(5.0), 0u);
            EXPECT_EQ(world().activeSceneIndex(), 6);
            EXPECT_FALSE(LevelService::IsChangingScene());
            EXPECT_EQ(Stored("LVLPRGRS"), way.scene);
            EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), 1u);
        }
    }
}

class HelpTest : public InLevelWindows {};

TEST_F(HelpTest, OpensOneSecondOfGameTimeIntoTheLevelsThatTeach) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenLevel(level);
        StartSceneAgain();  // this time the help may open
        if (level > 3) {
            EXPECT_EQ(Help(), nullptr);
            continue;
        }
        ASSERT_NE(Help(), nullptr);
        EXPECT_FALSE(Shown("HelpWindowContent"));
        // Game time: at half speed it takes two seconds of the wall clock.
        world().time().timeScale = 0.5f;
        const double start = Now() - kFrame * 0.5, realStart = RealNow() - kFrame;
        ASSERT_TRUE(RunUntil([&] { return Help()->IsOpen(); }, 2.0));
        world().time().timeScale = 1.0f;
        EXPECT_NEAR(Now() - start, StartHelp::AppearingDelay, kFrame);
        EXPECT_NEAR(RealNow() - realStart, 2 * StartHelp::AppearingDelay, 2 * kFrame);
        EXPECT_EQ(Blocks(), 1);
        EXPECT_TRUE(Plays("button") == 0u && Plays("getwithad") == 0u) << "it opens without a sound";
    }
}

TEST_F(HelpTest, OkPlaysTheRewardedGrantClipAndClosesOnce) {
    OpenLevel(2);
    StartSceneAgain();
    ASSERT_TRUE(RunUntil([&] { return FullyOpen(Help()); }, 2.0));
    Click("HelpOk");
    Click("HelpOk");  // a double tap
    EXPECT_EQ(Plays("getwithad"), 1u);
    EXPECT_EQ(Plays("button"), 0u);
    world().RunFor(0.1);
    EXPECT_GT(ScaleOf("HelpOk"), 1.05f);
    EXPECT_TRUE(Help()->IsOpen()) << "the close waits for the punch";
    ASSERT_TRUE(RunUntil([&] { return Help()->Actions()->IsHidden(); }, 1.0));
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(Events().empty());
    // The level goes on: a vehicle takes a tap.
    Vehicle* v = nullptr;
    for (auto& ref : VehicleService::Instance->Vehicles())
        if (ref && ref->CanTakeTap() && !ref->BlockerAhead()) v = ref.get();
    ASSERT_NE(v, nullptr);
    TapAndStep(v);
    EXPECT_EQ(Plays("tap"), 1u);
}

}  // namespace
}  // namespace windows_test
