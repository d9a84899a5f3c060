#pragma once
// The in-level windows (settings, restart, rate-us, help) in a real level scene: the scene started again
// after the store was changed, the windows reached through their buttons, the links the game asked for.

#include <map>
#include <string>
#include <vector>

#include "engine/platform/LinkOpener.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/PopUps/RateUsPanel.h"
#include "game/Project/Vosk/Scripts/PopUps/RestartWindow.h"
#include "game/Project/Vosk/Scripts/PopUps/Settings.h"
#include "game/Project/Vosk/Scripts/PopUps/StartHelp.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"
#include "test_windows_support.h"

namespace windows_test {

using State = PopUpsActions::State;

class InLevelWindows : public WindowsLevel {
protected:
    // Both power-ups long gained, so that their unlock windows stay shut over the windows under test.
    void OpenLevel(int level, const std::string& settings = "{}", int storedLevel = 1) {
        WindowsLevel::OpenLevel(level, settings, storedLevel, 1,
                                {{StorageKeys::IsSortPowerGained, 1}, {StorageKeys::IsShufflePowerGained, 1}});
    }

    // Starts the open level scene again, as a new scene start would, with `stored` written first; the
    // help window is left to open this time.
    void StartSceneAgain(const std::map<std::string, int>& stored = {}) {
        for (const auto& [key, value] : stored) world().store().SetInt(key, value);
        game->OpenLevel(world().activeSceneIndex());
        world().Step();  // the start step
        world().audio().Clear();
        world().haptics().Clear();
        engine::Journal::Clear();
    }

    Project::Vosk::Scripts::Settings* SettingsWindow() { return world().FindObjectOfType<Project::Vosk::Scripts::Settings>(); }
    RestartWindow* Restarter() { return world().FindObjectOfType<RestartWindow>(); }
    RateUsPanel* RateUs() { return world().FindObjectOfType<RateUsPanel>(); }
    StartHelp* Help() { return world().FindObjectOfType<StartHelp>(); }
    static bool FullyOpen(const PopUpWindow* w) { return w && w->Actions()->state() == State::Open; }

    // Taps a window's open button and waits until the window has opened; clears what the tap recorded.
    void OpenThrough(const std::string& button, PopUpWindow* window) {
        Click(button);
        ASSERT_TRUE(RunUntil([&] { return FullyOpen(window); }, 1.0));
        world().audio().Clear();
        world().haptics().Clear();
        engine::Journal::Clear();
    }
    void OpenSettings() { OpenThrough("SettingsOpen", SettingsWindow()); }

    std::string SpriteName(const std::string& object) {
        const engine::Sprite* s = SpriteOf(object);
        return s ? s->name : std::string();
    }
    engine::AudioSource* Music() { return Object("BackgroundMusic")->GetComponent<engine::AudioSource>(); }
    int Stored(const char* key) { return world().store().GetInt(key, -1); }
    const std::vector<std::string>& Links() { return engine::LinkOpener::Of(world()).requested(); }
    bool InLoadingScene() { return world().activeSceneIndex() == 0; }
    // How often the loading scene loads within the next `seconds`.
    size_t LoadingScenesWithin(double seconds) {
        size_t loads = 0;
        engine::Subscription s(world().sceneLoaded, [&](int index) { loads += index == 0; });
        world().RunFor(seconds);
        return loads;
    }

    // The power-up tuning record with some values changed, as a remote update would replace it.
    void SetPowerUps(const std::function<void(PowerUpsConfig&)>& change) {
        SettleTuning();
        PowerUpsConfig c = *AllRemoteConfigs::Instance->PowerUpsConfigValues;
        change(c);
        AllRemoteConfigs::Instance->PowerUpsConfigValues = std::make_shared<const PowerUpsConfig>(c);
    }
};

}  // namespace windows_test
