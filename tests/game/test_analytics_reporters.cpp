// The whole event vocabulary through its reporters, with the exact texts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Project/Pelm/Scripts/Analytics/InGameAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/MenuAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/PauseAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/SettingsAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/ShopAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/SingleEvents.h"
#include "game/Project/Pelm/Scripts/Analytics/SkillsAnalytics.h"
#include "game/Project/Pelm/Scripts/Analytics/VideoAdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FailLevel.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FinishLevel.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeCoinsWindow.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeSlotWindow.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Pause.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Restart.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Shuffle.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Sort.h"
#include "test_boot_support.h"

using namespace boot_support;
namespace Game = Project::Vosk::Scripts;
namespace Framework = Project::Pelm::Scripts::Analytics;

namespace {

// Pairs a call to a reporter with the exact event lines it must produce, and runs the pairs
// through Check, which clears the journal, makes the call and compares everything Firebase
// received. The game's reporters are taken from the Instance that a loaded scene provides, so a
// level has to be open before they are used. The framework's reporters are instead added to an
// object by the test and given the analytics service by hand through Add. Both routes end in the
// same fan-out, and reading one service is enough here because only names and texts are in
// question.
struct Row {
    std::function<void()> send;
    std::vector<std::string> events;  // as Firebase receives them
};

// Each row needs at least one expected event, because front() is read for the trace. The whole
// list is compared, so an extra event fails a row just as a missing one does.
void Check(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ": " + rows[i].events.front());
        // Cleared for each row, so that neither the scene's own start-up events nor the previous
        // row's are counted.
        engine::Journal::Clear();
        rows[i].send();
        // Read straight after the call with no step of the world between, so a reporter has to
        // send at once and not on a later frame.
        EXPECT_EQ(Events("Firebase"), rows[i].events);
    }
}

// Builds the commonest expected line: B("Level", "16Open") gives Level {"ButtonName":"16Open"}.
// The value is put in unescaped, so it must not contain a quote or a backslash.
std::string B(const std::string& event, const std::string& value) { return event + " {\"ButtonName\":\"" + value + "\"}"; }

TEST(Reporters, TheGamesReportersInALevelScene) {
    GameHarness game(Options());
    // The level has to be open before the Instances below are read, since its objects set them.
    game.OpenLevel(3);
    // Every game reporter is reached through its Instance, which the level scene's objects set.
    auto* level = Game::LevelEvents::Instance.get();
    auto* fail = Game::FailLevel::Instance.get();
    auto* finish = Game::FinishLevel::Instance.get();
    auto* coins = Game::FreeCoinsWindow::Instance.get();
    auto* slot = Game::FreeSlotWindow::Instance.get();
    auto* pause = Game::Pause::Instance.get();
    auto* restart = Game::Restart::Instance.get();
    auto* shuffle = Game::Shuffle::Instance.get();
    auto* sort = Game::Sort::Instance.get();
    // This reporter is in the global namespace, unlike the others, hence the leading colons.
    auto* ad = ::AdAnalytics::Instance.get();
    // The rows below call through these plain pointers, so a null one ends the test here instead
    // of crashing in the middle of the table. They may be used only while this level is loaded.
    ASSERT_TRUE(level && fail && finish && coins && slot && pause && restart && shuffle && sort && ad);
    // The level number is put directly before the word, so SendOpen(16) gives "16Open". For the
    // other reporters with a SendOpen the text is "Click". An event without parameters ends in {},
    // as X2 does. An interstitial or a rewarded advert sends two events, the general "Ad" first
    // and then its own kind, so those rows also check the order.
    Check({
        {[&] { level->SendOpen(16); }, {B("Level", "16Open")}},
        {[&] { level->SendCompleted(3); }, {B("Level", "3Complete")}},
        {[&] { level->SendRetry(); }, {B("Level", "Retry")}},
        {[&] { fail->SendClose(); }, {B("FailLevel", "Close")}},
        {[&] { fail->SendReward(); }, {B("FailLevel", "Reward")}},
        {[&] { fail->SendMoney(); }, {B("FailLevel", "Money")}},
        {[&] { slot->SendOpen(); }, {B("FreeSlot", "Click")}},
        {[&] { slot->SendClose(); }, {B("FreeSlot", "Close")}},
        {[&] { slot->SendReward(); }, {B("FreeSlot", "Reward")}},
        {[&] { coins->SendOpen(); }, {B("FreeCoins", "Click")}},
        {[&] { coins->SendClose(); }, {B("FreeCoins", "Close")}},
        {[&] { coins->SendBuy(); }, {B("FreeCoins", "Buy")}},
        {[&] { finish->SendClaim(); }, {B("FinishLevel", "Claim")}},
        {[&] { finish->SendX2(); }, {"X2 {}"}},
        {[&] { restart->SendOpen(); }, {B("Restart", "Click")}},
        {[&] { restart->SendClose(); }, {B("Restart", "Close")}},
        {[&] { restart->SendYes(); }, {B("Restart", "Yes")}},
        {[&] { pause->SendOpen(); }, {B("Pause", "Click")}},
        {[&] { pause->SendClose(); }, {B("Pause", "Close")}},
        {[&] { pause->SendBackSound(); }, {B("Pause", "On/off background sound")}},
        {[&] { pause->SendSounds(); }, {B("Pause", "On/off sounds")}},
        {[&] { pause->SendVibration(); }, {B("Pause", "On/off vibration")}},
        {[&] { pause->SendSkip(); }, {B("Pause", "Skip level")}},
        {[&] { shuffle->SendOpen(); }, {B("Shuffle", "Click")}},
        {[&] { shuffle->SendClose(); }, {B("Shuffle", "Close")}},
        {[&] { shuffle->SendMoney(); }, {B("Shuffle", "Money")}},
        {[&] { shuffle->SendReward(); }, {B("Shuffle", "Reward")}},
        {[&] { sort->SendOpen(); }, {B("Sort", "Click")}},
        {[&] { sort->SendClose(); }, {B("Sort", "Close")}},
        {[&] { sort->SendMoney(); }, {B("Sort", "Money")}},
        {[&] { sort->SendReward(); }, {B("Sort", "Reward")}},
        {[&] { ad->SendAdWatched(); }, {"Ad {}"}},
        {[&] { ad->SendInterWatched(); }, {"Ad {}", "Interstitial {}"}},
        {[&] { ad->SendRewardedWatched(); }, {"Ad {}", "Rewarded {}"}},
    });
    // The loading scene carries the two that it and every advert need.
    game.OpenLevel(0);
    // The Instances are read afresh, because the pointers taken above belonged to the level that
    // has just been left.
    EXPECT_TRUE(Game::LevelEvents::Instance && ::AdAnalytics::Instance);
    EXPECT_FALSE(Game::Pause::Instance) << "the level's reporter went with its scene";
}

// Puts a reporter on the object and gives it the game's own analytics service, so its events take
// the same path as in play. Construct is called before the reference is returned, so no test can
// send through a reporter that has no service yet. The component stays with the object; callers
// only borrow it.
template <class T>
T& Add(GameHarness& game, engine::GameObject& object) {
    T& reporter = object.AddComponent<T>();
    reporter.Construct(game.container->Resolve<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>());
    return reporter;
}

TEST(Reporters, TheFrameworksReporters) {
    GameHarness game(Options());
    // One object carries all eight reporters. Unlike the test above, no level is opened, since
    // nothing here is looked up through a scene.
    auto& object = game.world().CreateObject("Buttons");
    auto& inGame = Add<Framework::InGameAnalytics>(game, object);
    auto& menu = Add<Framework::MenuAnalytics>(game, object);
    auto& pause = Add<Framework::PauseAnalytics>(game, object);
    auto& settings = Add<Framework::SettingsAnalytics>(game, object);
    auto& shop = Add<Framework::ShopAnalytics>(game, object);
    auto& single = Add<Framework::SingleEvents>(game, object);
    auto& skills = Add<Framework::SkillsAnalytics>(game, object);
    auto& video = Add<Framework::VideoAdAnalytics>(game, object);
    // The audio rows pass their text in, and it must arrive unchanged as the value; the event name
    // alone tells the pause reporter's rows from the settings reporter's. The single events carry
    // no parameters. The advert row is written out in full because its key is "ScreenName", while
    // B always writes "ButtonName".
    Check({
        {[&] { inGame.SendPause(); }, {B("MainScreenTopPanel", "PauseButton")}},
        {[&] { inGame.SendRestart(); }, {B("MainScreenTopPanel", "RestartButton")}},
        {[&] { menu.SendSettingsButton(); }, {B("MenuButtons", "Settings")}},
        {[&] { menu.SendShop(); }, {B("MenuButtons", "Shop")}},
        {[&] { menu.SendPlay(); }, {B("MenuButtons", "Play")}},
        {[&] { pause.SendSkip(); }, {B("PauseActivityButtons", "Skip")}},
        {[&] { pause.SendContinue(); }, {B("PauseActivityButtons", "Continue")}},
        {[&] { pause.SendBack(); }, {B("PauseActivityButtons", "RestartButton")}},
        {[&] { pause.SendTurnOff("Music off"); }, {B("PauseActivityAudio", "Music off")}},
        {[&] { pause.SendTurnOn("Music on"); }, {B("PauseActivityAudio", "Music on")}},
        {[&] { settings.SendTurnOff("Sound off"); }, {B("SettingsAudio", "Sound off")}},
        {[&] { settings.SendTurnOn("Sound on"); }, {B("SettingsAudio", "Sound on")}},
        {[&] { settings.SendOK(); }, {B("SettingsButtons", "OK")}},
        {[&] { settings.SendExit(); }, {B("SettingsButtons", "Exit")}},
        {[&] { shop.SendClose(); }, {B("SettingsButtons", "Close")}},
        {[&] { single.SendSettings(); }, {"Settings {}"}},
        {[&] { single.SendPause(); }, {"Pause {}"}},
        {[&] { single.SendNextButton(); }, {"NextLevelButton {}"}},
        {[&] { single.SendTryAgain(); }, {"TryAgain {}"}},
        {[&] { skills.SendAutoMatch(); }, {B("Skills", "AutoMatch")}},
        {[&] { skills.SendNewHole(); }, {B("Skills", "NewHole")}},
        {[&] { skills.SendShuffle(); }, {B("Skills", "Shuffle")}},
        {[&] { video.SendEventVideoAdClicked("FreeCoins"); }, {"VideoAd {\"ScreenName\":\"FreeCoins\"}"}},
    });
}

}  // namespace
