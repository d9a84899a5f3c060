// The level counter, the choice of the next scene, the loading screen and the scene fades.
#include <gtest/gtest.h>

#include <climits>

#include "GameHarness.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/Loading.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SceneTransitionController.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/UIService.h"

using namespace Project::Vosk::Scripts;

namespace {

// Counts journal lines that mention the Firebase service and contain the fragment. It is a plain
// text search, so the quotes in a fragment matter: "1Open" with its opening quote does not match
// an 11Open event, while Open with only the closing quote matches the open event of any level.
size_t Events(const std::string& fragment) {
    size_t n = 0;
    for (const auto& line : engine::Journal::Lines())
        if (line.find("\"service\":\"Firebase\"") != std::string::npos && line.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST(LevelCounter, DefaultsBoundsAndProgress) {
    GameHarness game;
    auto& store = game.store();
    EXPECT_EQ(LevelService::GetCurrentLevelNumber(), 1);
    EXPECT_FALSE(store.HasKey(StorageKeys::LevelProgress)) << "a read stores nothing";
    // Zero and negative counters cannot name a level, so the reader maps them to 1.
    for (int damaged : {0, -5, INT_MIN}) {
        store.SetInt(StorageKeys::LevelProgress, damaged);
        EXPECT_EQ(LevelService::GetCurrentLevelNumber(), 1);
    }
    // 4 becomes 5. The default of -1 in the GiftClaimed check tells a stored 0 from a key that was
    // never written.
    store.SetInt(StorageKeys::LevelProgress, 4);
    LevelService::LevelProgressed();
    EXPECT_EQ(store.GetInt(StorageKeys::LevelProgress, 0), 5);
    EXPECT_EQ(store.GetInt(StorageKeys::GiftClaimed, -1), 0) << "claim is reset on every progress";
    // Adding one to INT_MAX would be signed overflow, so the counter has to stay where it is.
    store.SetInt(StorageKeys::LevelProgress, INT_MAX);
    LevelService::LevelProgressed();
    EXPECT_EQ(store.GetInt(StorageKeys::LevelProgress, 0), INT_MAX) << "saturates instead of overflowing";
    EXPECT_TRUE(LevelService::ShouldShowInter) << "the rule exists from program start";
}

TEST(LevelCounter, TheNextSceneForAStoredCounter) {
    GameHarness game;
    struct Case {
        int stored;
        int lo, hi;
    };
    // Up to 15 the counter names the scene itself. Beyond that the scene is drawn from 2 to 15, so
    // a stored 20 may give 7 but never 1 or 20.
    for (Case c : {Case{1, 1, 1}, Case{15, 15, 15}, Case{16, 2, 15}, Case{20, 2, 15}, Case{INT_MAX, 2, 15}}) {
        game.store().SetInt(StorageKeys::LevelProgress, c.stored);
        // The draw is random, so it is repeated to give a wrong bound a chance to show.
        for (int draw = 0; draw < 30; ++draw) {
            game.log.Lines();
            // Emptied before each draw, so that the count of one below covers this call alone.
            engine::Log::Clear();
            int n = LevelService::GetNextLevelNumber();
            EXPECT_GE(n, c.lo);
            EXPECT_LE(n, c.hi);
            EXPECT_EQ(LevelService::CurrentActualLevelNum, n);
            EXPECT_EQ(engine::Log::Count("Next level: "), 1u);
            EXPECT_TRUE(engine::Log::Contains("Next level: " + std::to_string(n)));
        }
    }
}

TEST(LoadingScreen, FirstLaunchBarBusFadeAndTheStoredLevel) {
    GameHarness game;
    auto* loading = game.FindComponent<Loading>();
    ASSERT_NE(loading, nullptr);
    engine::Image* fill = loading->LoadingFill_UI.get();
    engine::RectTransform* bus = loading->busImage.get();
    ASSERT_TRUE(fill && bus);
    // Read before time advances, because the expected bus position is worked out from where it
    // started.
    const float startX = bus->anchoredPosition.x;
    game.world().RunFor(1.0);
    // Half of the 2 s bar with the default quadratic ease-out: three quarters full.
    EXPECT_NEAR(fill->fillAmount(), 0.75f, 0.02f);
    // The bus ends at the mirror image of its start. From -400 the whole way is 800, so at three
    // quarters it stands at -400 + 600 = 200.
    EXPECT_NEAR(bus->anchoredPosition.x, startX + 0.75f * (-2.0f * startX), 12.0f);
    // The default is 1 as well, so this holds whether the key is absent or still 1; what matters
    // is that 0 is not written before the bar is full.
    EXPECT_EQ(game.store().GetInt(StorageKeys::IsFirstLaunch, 1), 1);
    game.world().RunFor(1.0);
    EXPECT_EQ(game.store().GetInt(StorageKeys::IsFirstLaunch, 1), 0);
    EXPECT_EQ(Events("\"FirstLaunch\""), 1u);
    EXPECT_EQ(Events("\"1Open\""), 1u);
    EXPECT_EQ(game.world().activeSceneIndex(), 0) << "the fade to black runs first";
    const double barEnd = game.world().time().time;
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeSceneIndex() == 1; }, 1.0));
    EXPECT_NEAR(game.world().time().time - barEnd, 0.1, 0.02) << "the fade to black takes 0.1 s";
    auto* hud = UIService::Instance.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_GT(hud->BlackFadeImage()->color.a, 0.9f) << "the level fades in from black";
    game.world().RunFor(0.11);
    EXPECT_NEAR(hud->BlackFadeImage()->color.a, 0.0f, 1e-4f);
}

TEST(LoadingScreen, LaterPassesUseTheBetweenLevelsBackgroundAndNoFirstLaunch) {
    GameHarness game;
    // Long enough for the 2 s bar and the fade, so the test starts from level 1 with the first
    // launch behind it.
    game.world().RunFor(2.5);
    ASSERT_EQ(game.world().activeSceneIndex(), 1);
    // Drops the events of the first launch, which would otherwise be counted at the end.
    engine::Journal::Clear();
    // Past 15, so the scene is drawn. The test cannot know the number and compares with
    // CurrentActualLevelNum instead.
    game.store().SetInt(StorageKeys::LevelProgress, 20);
    LevelService::NextLevel();
    LevelService::RetryLevel();  // dropped: a change is already under way
    game.world().RunFor(0.2);
    ASSERT_EQ(game.world().activeSceneIndex(), 0);
    EXPECT_FALSE(SceneTransitionController::Instance->IsFirstPlay);
    EXPECT_FALSE(game.Find("StartBackground"));
    EXPECT_TRUE(game.Find("BackgroundBetweenLevels1") || game.Find("BackgroundBetweenLevels2"));
    // A later pass through the loading screen has to be over in this time, which would not cover
    // the 2 s bar of the first launch.
    game.world().RunFor(1.0 + 0.2);
    int index = game.world().activeSceneIndex();
    EXPECT_GE(index, 2);
    EXPECT_LE(index, 15);
    EXPECT_EQ(index, LevelService::CurrentActualLevelNum);
    EXPECT_EQ(Events("FirstLaunch"), 0u);
    EXPECT_EQ(Events("\"" + std::to_string(index) + "Open\""), 1u) << "the open event names the scene loaded";
    EXPECT_EQ(Events("Open\""), 1u) << "no open event for the loading scene, and the dropped change sent none";
}

TEST(LoadingScreen, TheMapPathLoadsTheNextIndexDirectly) {
    GameHarness game;
    game.world().RunFor(2.5);
    // The map path takes the stored number plus one, 15 + 1 = 16. The draw could not have given
    // that, as it stops at 15.
    game.store().SetInt(StorageKeys::LevelProgress, 15);
    LevelService::LoadNextLevel();
    game.world().RunFor(0.2);
    EXPECT_EQ(game.world().activeSceneIndex(), 16);
}

}  // namespace
