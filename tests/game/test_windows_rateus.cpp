// The rate-us window in a real level: it opens by itself 1.5 s of real time into the one level the tuning
// names (in-app or remote, whatever scene index it plays in, again after a restart), its stars and the
// submit table (no star, each star, a demanding minimum, the development link, no package identifier),
// one submit per opening, and its opening dropped by a skip or a restart chosen before it.
#include "test_windows_inlevel_support.h"

namespace windows_test {
namespace {

constexpr const char* kPackage = R"({"device": {"packageIdentifier": "com.example.voskparking"}})";
const std::string kStorePage = "market://details?id=com.example.voskparking";

class RateUsTest : public InLevelWindows {
protected:
    // Opens scene `scene` with the stored counter at the rate-us level and waits for the window.
    void OpenRateUs(const std::string& settings = kPackage, int scene = 7) {
        OpenLevel(scene, settings, 4);
        ASSERT_TRUE(RunUntil([&] { return FullyOpen(RateUs()); }, 2.0));
        world().audio().Clear();
        engine::Journal::Clear();
    }
    std::vector<std::string> StarSprites() {
        std::vector<std::string> out;
        for (int k = 1; k <= 5; ++k) out.push_back(SpriteName("RateStar" + std::to_string(k)) == "star_gold" ? "*" : ".");
        return out;
    }
};

TEST_F(RateUsTest, OpensOnTheTunedLevelOnlyHalfwayIntoTheSecondSecondOfRealTime) {
    struct Case {
        const char* what;
        int tunedLevel;  // 0: the in-app value, 4
        int stored;
        bool opens;
    };
    for (const Case& c : {Case{"in-app, stored 4", 0, 4, true}, Case{"in-app, stored 3", 0, 3, false},
                          Case{"in-app, stored 5", 0, 5, false}, Case{"remote 2, stored 2", 2, 2, true},
                          Case{"remote 2, stored 4", 2, 4, false}}) {
        SCOPED_TRACE(c.what);
        OpenLevel(7, "{}", c.stored);
        if (c.tunedLevel) {
            SetPowerUps([&](PowerUpsConfig& p) { p.LevelNumForShowRateUs = c.tunedLevel; });
            StartSceneAgain();
        }
        // Real time: at half speed it still opens 1.5 s of the wall clock after the start.
        world().time().timeScale = 0.5f;
        const double start = RealNow() - kFrame;  // the start step's frame began one frame ago
        EXPECT_EQ(RateUs()->IsAppearing(), c.opens);
        const bool opened = RunUntil([&] { return RateUs()->IsOpen(); }, 2.0);
        world().time().timeScale = 1.0f;
        ASSERT_EQ(opened, c.opens);
        if (!opened) continue;
        EXPECT_NEAR(RealNow() - start, RateUsPanel::DelayBeforeAppear, 2 * kFrame);
        EXPECT_EQ(Plays("button"), 1u) << "its opening clicks";
        EXPECT_EQ(StarSprites(), (std::vector<std::string>{"*", "*", "*", "*", "*"}));
        EXPECT_EQ(RateUs()->Rating(), RateUsPanel::DefaultRating);
        EXPECT_EQ(Blocks(), 1);
    }
}

TEST_F(RateUsTest, OpensAgainAfterARestartOfThatLevel) {
    OpenRateUs("{}", 4);
    Click("RateClose");
    ASSERT_TRUE(RunUntil([&] { return RateUs()->Actions()->IsHidden(); }, 1.0));
    OpenThrough("RestartOpen", Restarter());
    Click("RestartYes");
    ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 5.0));
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 4 && RateUs(); }, 5.0));
    EXPECT_TRUE(RunUntil([&] { return RateUs()->IsOpen(); }, 2.0));
}

TEST_F(RateUsTest, TheSubmitTable) {
    struct Case {
        const char* what;
        const char* settings;
        int star;  // 1 to 5, 0 for none tapped
        int minStars;  // 0: the in-app value, 4
        std::vector<std::string> links;
    };
    const std::vector<std::string> store = {kStorePage};
    const std::vector<std::string> none;
    const std::string development = R"({"device": {"developmentEnvironment": true, "packageIdentifier": "com.example.voskparking"}})";
    // Ruling: no star tapped goes to the store, whatever the minimum.
    for (const Case& c : {Case{"no star", kPackage, 0, 0, store}, Case{"one star", kPackage, 1, 0, none},
                          Case{"two stars", kPackage, 2, 0, none}, Case{"three stars", kPackage, 3, 0, none},
                          Case{"four stars", kPackage, 4, 0, store}, Case{"five stars", kPackage, 5, 0, store},
                          Case{"no star, minimum 6", kPackage, 0, 6, store}, Case{"five stars, minimum 6", kPackage, 5, 6, none},
                          Case{"two stars, minimum 2", kPackage, 2, 2, store},
                          Case{"development", development.c_str(), 0, 0, {"https://vosk-parking.example/rate"}},
                          Case{"development, three stars", development.c_str(), 3, 0, none},
                          Case{"no package identifier", "{}", 5, 0, none}}) {
        SCOPED_TRACE(c.what);
        OpenRateUs(c.settings);
        if (c.minStars) SetPowerUps([&](PowerUpsConfig& p) { p.MinStarsForRateUs = c.minStars; });
        if (c.star) {
            Click("RateStar" + std::to_string(c.star));
            EXPECT_EQ(Plays("button"), 0u) << "a star neither clicks nor punches";
            EXPECT_FLOAT_EQ(ScaleOf("RateStar" + std::to_string(c.star)), 1.0f);
            EXPECT_EQ(RateUs()->Rating(), c.star - 1);
            std::vector<std::string> shown(5, ".");
            for (int k = 0; k < c.star; ++k) shown[static_cast<size_t>(k)] = "*";
            EXPECT_EQ(StarSprites(), shown);
        }
        engine::Log::Clear();
        Click("RateSubmit");
        EXPECT_EQ(Plays("button"), 1u);
        EXPECT_TRUE(Links().empty()) << "the punch comes first";
        world().RunFor(0.15);
        EXPECT_EQ(Links(), c.links);
        EXPECT_EQ(RateUs()->Actions()->state(), State::Closing);
        ASSERT_TRUE(RunUntil([&] { return RateUs()->Actions()->IsHidden(); }, 1.0));
        EXPECT_EQ(Blocks(), 0);
        EXPECT_TRUE(Events().empty()) << "no rating is reported";
        if (!c.links.empty()) {
            EXPECT_TRUE(engine::Log::Contains(c.links[0]));
            size_t journaled = 0;
            for (const auto& j : boot_support::Journal()) journaled += j.value("kind", "") == "link" && j.value("url", "") == c.links[0];
            EXPECT_EQ(journaled, 1u);
        }
        if (std::string(c.settings) == "{}") {
            EXPECT_TRUE(engine::Log::Contains("device.packageIdentifier"));
        }
    }
}

TEST_F(RateUsTest, TheCloseButtonClosesWithoutALink) {
    OpenRateUs();
    Click("RateClose");
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(RunUntil([&] { return RateUs()->Actions()->IsHidden(); }, 1.0));
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Blocks(), 0);
}

// Mended: one submit per opening: a second tap on submit, a tap on close or on a star after it change
// nothing.
TEST_F(RateUsTest, OneSubmitPerOpening) {
    for (const char* second : {"RateSubmit", "RateClose", "RateStar1"}) {
        SCOPED_TRACE(second);
        OpenRateUs();
        Click("RateSubmit");
        Click(second);
        world().RunFor(0.5);
        EXPECT_EQ(Links(), std::vector<std::string>{kStorePage});
        EXPECT_EQ(Plays("button"), 1u);
        EXPECT_EQ(Blocks(), 0);
    }
    // A close first leaves submit nothing to do.
    OpenRateUs();
    Click("RateClose");
    Click("RateSubmit");
    world().RunFor(0.5);
    EXPECT_TRUE(Links().empty());
}

// Mended: the opening belongs to the window: a skip or a restart chosen within its 1.5 s drops it, even
// while the scene still stands (the skip's interstitial, the restart's close and fade).
TEST_F(RateUsTest, ASkipOrARestartBeforeTheOpeningDropsIt) {
    struct Case {
        const char* what;
        const char* open;
        const char* choice;
        bool interstitial;
    };
    for (const Case& c : {Case{"skip", "SettingsOpen", "SkipLevel", false}, Case{"skip with an interstitial", "SettingsOpen", "SkipLevel", true},
                          Case{"restart", "RestartOpen", "RestartYes", false}}) {
        SCOPED_TRACE(c.what);
        OpenLevel(4, "{}", 4);
        if (c.interstitial) {
            WaitForInterstitial();
            SetInter([](InterConfig& i) {
                i.AreThereIntersAfterLevels = true;
                i.ArePartialInters = false;
            });
            StartSceneAgain();
        }
        ASSERT_TRUE(RateUs()->IsAppearing());
        world().RunFor(1.0);  // the choice comes late, 1.3 s into the scene
        PopUpWindow* window = std::string(c.open) == "SettingsOpen" ? static_cast<PopUpWindow*>(SettingsWindow()) : Restarter();
        OpenThrough(c.open, window);
        Click(c.choice);
        EXPECT_FALSE(RateUs()->IsAppearing());
        bool opened = false;
        while (!InLoadingScene() && Now() < 30.0) {
            world().Step();
            if (!InLoadingScene()) opened = opened || RateUs()->IsOpen();
        }
        ASSERT_TRUE(InLoadingScene());
        EXPECT_FALSE(opened);
        EXPECT_EQ(Plays("button"), 1u) << "only the choice clicked";
    }
}

}  // namespace
}  // namespace windows_test
