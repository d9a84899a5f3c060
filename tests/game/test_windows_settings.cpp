// The settings window in a real level: the stored preferences applied at every scene start (a first run
// stores them as on, any stored value but 0 reads as on), each switch with its click under the old
// sounds setting, music off carried into the next level, the skip with and without an interstitial and
// its double tap, and the privacy options; then the one-shot sounds of a whole level once the window has
// switched them on.
#include "test_windows_inlevel_support.h"

namespace windows_test {
namespace {

using Keys = StorageKeys;

class SettingsTest : public InLevelWindows {
public:
    bool MusicOn() { return SoundService::Instance->IsBackSoundOn() && !Music()->mute; }
    bool SoundsOn() { return SoundService::Instance->IsSoundsOn(); }
    bool VibrationOn() { return VibrationService::Instance->IsVibrationOn(); }
};

TEST_F(SettingsTest, StoredPreferencesAreAppliedAtEverySceneStartAndStoredBack) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        bool music, sounds, vibration;
    };
    for (const Case& c : {Case{"first run", {}, true, true, true},
                          Case{"all off", {{Keys::IsBackSoundActive, 0}, {Keys::IsSoundsActive, 0}, {Keys::IsVibrationActive, 0}},
                               false, false, false},
                          Case{"a stored 5 reads as on", {{Keys::IsBackSoundActive, 0}, {Keys::IsSoundsActive, 5}, {Keys::IsVibrationActive, -2}},
                               false, true, true},
                          Case{"music only", {{Keys::IsBackSoundActive, 1}, {Keys::IsSoundsActive, 0}, {Keys::IsVibrationActive, 0}},
                               true, false, false}}) {
        SCOPED_TRACE(c.what);
        OpenLevel(5, "{}", 5);
        for (const char* key : {Keys::IsBackSoundActive, Keys::IsSoundsActive, Keys::IsVibrationActive}) world().store().DeleteKey(key);
        // A fresh start of the scene, the harness's own sounds switch left out.
        StartSceneAgain(c.stored);
        EXPECT_EQ(MusicOn(), c.music);
        EXPECT_TRUE(Music()->isPlaying()) << "muted music keeps playing";
        EXPECT_EQ(SoundsOn(), c.sounds);
        EXPECT_EQ(VibrationOn(), c.vibration);
        EXPECT_EQ(Stored(Keys::IsBackSoundActive), c.music ? 1 : 0);
        EXPECT_EQ(Stored(Keys::IsSoundsActive), c.sounds ? 1 : 0);
        EXPECT_EQ(Stored(Keys::IsVibrationActive), c.vibration ? 1 : 0);
        EXPECT_EQ(SpriteName("MusicSwitch"), c.music ? "switch_on" : "switch_off");
        EXPECT_EQ(SpriteName("SoundsSwitch"), c.sounds ? "switch_on" : "switch_off");
        EXPECT_EQ(SpriteName("VibrationSwitch"), c.vibration ? "switch_on" : "switch_off");
        EXPECT_FALSE(Shown("SettingsWindowContent"));
        // The services act on them: the open button's click, a button vibration.
        Click("SettingsOpen");
        EXPECT_EQ(Plays("button"), c.sounds ? 1u : 0u);
        VibrationService::Instance->VibrationButton();
        EXPECT_EQ(Vibrations(), c.vibration ? 1u : 0u);
    }
}

TEST_F(SettingsTest, EachSwitchClicksWithTheOldSoundsSettingAndFlipsAtThePunchPeak) {
    struct Row {
        const char* button;
        const char* event;
        const char* key;
        bool (SettingsTest::*on)();
    };
    OpenLevel(5, "{}", 5);
    OpenSettings();
    for (const Row& r : {Row{"MusicSwitch", "On/off background sound", Keys::IsBackSoundActive, &SettingsTest::MusicOn},
                         Row{"SoundsSwitch", "On/off sounds", Keys::IsSoundsActive, &SettingsTest::SoundsOn},
                         Row{"VibrationSwitch", "On/off vibration", Keys::IsVibrationActive, &SettingsTest::VibrationOn}}) {
        for (const bool to : {false, true}) {
            SCOPED_TRACE(std::string(r.button) + (to ? " on" : " off"));
            engine::Journal::Clear();
            world().audio().Clear();
            const bool soundsBefore = SoundsOn();
            Click(r.button);
            EXPECT_EQ(Events(), std::vector<std::string>{Ev("Pause", r.event)});
            // Switching sounds off is heard, switching them on is not.
            EXPECT_EQ(Plays("button"), soundsBefore ? 1u : 0u);
            EXPECT_EQ((this->*r.on)(), !to) << "before the punch's peak";
            world().RunFor(0.15);
            EXPECT_EQ((this->*r.on)(), to);
            EXPECT_EQ(Stored(r.key), to ? 1 : 0);
            EXPECT_EQ(SpriteName(r.button), to ? "switch_on" : "switch_off");
            EXPECT_EQ(Vibrations(), 0u);
            world().RunFor(0.2);
        }
    }
    EXPECT_TRUE(Music()->isPlaying());
    // Closing keeps what was set.
    Click("SettingsClose");
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("Pause", "On/off vibration"), Ev("Pause", "Close")}));
    ASSERT_TRUE(RunUntil([&] { return SettingsWindow()->Actions()->IsHidden(); }, 1.0));
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(MusicOn() && SoundsOn() && VibrationOn());
}

TEST_F(SettingsTest, MusicSwitchedOffStaysOffInTheNextLevel) {
    OpenLevel(1);
    OpenSettings();
    Click("MusicSwitch");
    world().RunFor(0.2);
    ASSERT_FALSE(MusicOn());
    Click("SkipLevel");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 2; }, 5.0));
    // Muted as the scene is created, before the front end first hears it (and before any tap).
    EXPECT_TRUE(Music()->mute);
    world().Step();
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FALSE(SoundService::Instance->IsBackSoundOn());
    EXPECT_EQ(SpriteName("MusicSwitch"), "switch_off");
    EXPECT_TRUE(SoundsOn());
}

TEST_F(SettingsTest, TheSkipRaisesTheCounterAndMovesOnAfterAnInterstitialWhenTheRuleAsks) {
    struct Case {
        const char* what;
        std::vector<int> levels;  // the interstitial rule's levels; the skip asks about the raised counter
        bool interstitial;
    };
    for (const Case& c : {Case{"rule lists 5", {5}, true}, Case{"rule lists 4", {4}, false}, Case{"no rule", {}, false}}) {
        SCOPED_TRACE(c.what);
        OpenLevel(4, "{}", 4);
        WaitForInterstitial();
        SetInter([&](InterConfig& i) {
            i.AreThereIntersAfterLevels = !c.levels.empty();
            i.ArePartialInters = true;
            i.LevelsToShowInter = c.levels;
        });
        StartSceneAgain();
        OpenSettings();
        engine::Button* skip = ButtonOf("SkipLevel");
        const double tap = Now();
        Click("SkipLevel");
        EXPECT_EQ(Stored("LVLPRGRS"), 5);
        EXPECT_EQ(Events(), std::vector<std::string>{Ev("Pause", "Skip level")});
        EXPECT_EQ(Plays("button"), 1u);
        EXPECT_EQ(Vibrations(), 0u);
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), c.interstitial ? 1u : 0u);
        double from = tap;
        if (c.interstitial) {
            world().RunFor(0.5);
            EXPECT_FLOAT_EQ(skip->transform().localScale().x, 1.0f) << "no punch while the advert shows";
            EXPECT_FALSE(LevelService::IsChangingScene());
            ASSERT_TRUE(RunUntil([] { return boot_support::Notices("ironSource", "InterstitialClosed") > 0; }, 3.0));
            from = Now();
        }
        // The punch (0.15 s), then the fade (0.1 s) with the window still open on it.
        ASSERT_TRUE(RunUntil([] { return LevelService::IsChangingScene(); }, 1.0));
        EXPECT_TRUE(Shown("SettingsWindowContent"));
        EXPECT_TRUE(SettingsWindow()->IsOpen());
        ASSERT_TRUE(RunUntil([&] { return InLoadingScene(); }, 1.0));
        EXPECT_NEAR(Now() - from, 0.25, 3 * kFrame);
        EXPECT_EQ(Stored("LVLPRGRS"), 5);
        ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 5; }, 5.0));
    }
}

// Mended: the skip acts once per scene: taps after the first, during the punch or the advert, neither
// raise the counter again nor change the level twice.
TEST_F(SettingsTest, ADoubleTapOnSkipRaisesTheCounterOnceAndChangesTheLevelOnce) {
    for (const bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "with an interstitial" : "without");
        OpenLevel(2, "{}", 2);
        if (interstitial) {
            WaitForInterstitial();
            SetInter([](InterConfig& i) {
                i.AreThereIntersAfterLevels = true;
                i.ArePartialInters = false;
            });
        }
        OpenSettings();
        Click("SkipLevel");
        Click("SkipLevel");
        world().RunFor(0.1);
        Click("SkipLevel");
        EXPECT_EQ(Stored("LVLPRGRS"), 3);
        EXPECT_EQ(Events(), std::vector<std::string>{Ev("Pause", "Skip level")});
        EXPECT_EQ(Plays("button"), 1u);
        EXPECT_EQ(boot_support::Calls("ironSource", "ShowInterstitial"), interstitial ? 1u : 0u);
        EXPECT_EQ(LoadingScenesWithin(interstitial ? 2.0 : 0.5), 1u);
        ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 3; }, 5.0));
        EXPECT_EQ(Stored("LVLPRGRS"), 3);
    }
}

TEST_F(SettingsTest, ThePrivacyOptionsButtonOpensTheConsentForm) {
    OpenLevel(5, "{}", 5);
    OpenSettings();
    Click("PrivacyOptions");
    EXPECT_EQ(boot_support::Calls("consent", "ShowPrivacyOptionsForm"), 1u);
    EXPECT_TRUE(SettingsWindow()->IsOpen());
}

// The one-shot sounds of a level won from start to end, switched on by the settings window alone: each
// clip where its event happens, once.
TEST_F(SettingsTest, AWonLevelPlaysEachSoundOncePerEvent) {
    OpenLevel(1);
    StartSceneAgain();  // without the harness's sounds switch
    CancelHelp();
    ASSERT_TRUE(SoundsOn());
    size_t seats = 0;
    for (Vehicle* v : AllVehicles()) seats += static_cast<size_t>(v->SeatCount());
    const size_t vehicles = AllVehicles().size();
    WinByNeed();
    ASSERT_TRUE(GameService::Instance->IsWon());
    world().RunFor(1.5);  // the win clip comes a second later
    // Every vehicle drove out of the lot once, and every seat was taken once.
    EXPECT_EQ(Plays("tap"), vehicles);
    EXPECT_EQ(Plays("sort"), seats);
    EXPECT_EQ(Plays("full"), vehicles);
    EXPECT_EQ(Plays("moving"), vehicles);
    EXPECT_EQ(Plays("win"), 1u);
    EXPECT_EQ(Plays("fail"), 0u);
    EXPECT_EQ(Plays("button"), 0u);
}

}  // namespace
}  // namespace windows_test
