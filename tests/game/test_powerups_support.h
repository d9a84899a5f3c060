#pragma once
// The power-up buttons, their panel and the unlock window in a real level scene: the objects by name,
// the controllers, and the tuning of the gain levels as a remote document gives it.

#include <fstream>
#include <map>
#include <string>

#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpUIManager.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpsManager.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/UnlockPowerUp.h"
#include "test_windows_support.h"

namespace windows_test {

class PowerUpLevel : public WindowsLevel {
protected:
    PowerUpUIManager* Ui() { return world().FindObjectOfType<PowerUpUIManager>(); }
    PowerUpsManager* Manager() { return world().FindObjectOfType<PowerUpsManager>(); }
    PowerUpEffects* Effects() { return world().FindObjectOfType<PowerUpEffects>(); }
    UnlockPowerUp* Gift() { return world().FindObjectOfType<UnlockPowerUp>(); }
    PopUpsActions::State PanelState() { return Ui()->PanelActions()->state(); }
    bool WaitForPanel() { return RunUntil([this] { return PanelState() == PopUpsActions::State::Open; }, 2.0); }
    int Sorts() { return Effects()->SortCount(); }
    int Shuffles() { return Effects()->ShuffleCount(); }
    int Saved(const std::string& key, int fallback = INT_MIN) { return world().store().GetInt(key, fallback); }

    // A level scene loaded again in the same run, as a retry or the next visit would (the saved values
    // and the tuning stay).
    void Reopen(int level) {
        game->OpenLevel(level);
        SoundService::Instance->SetIsSoundsOn(true);  // as the stored preference would
        world().Step();
        engine::Journal::Clear();
        world().audio().Clear();
    }

    // Settings whose remote documents give the power-ups these gain levels, one start use each.
    static std::string RemoteGains(int sortGain, int shuffleGain) {
        const std::string path = ::testing::TempDir() + "powerup_gains_" + std::to_string(sortGain) + "_" +
                                 std::to_string(shuffleGain) + ".json";
        std::ofstream(path) << R"({"powerUps_settings": {"SortLevelGain": )" << sortGain << R"(, "ShuffleLevelGain": )"
                            << shuffleGain
                            << R"(, "SortPowersAtStart": 1, "ShufflePowersAtStart": 1, "MinStarsForRateUs": 4, "LevelNumForShowRateUs": 4}})";
        return R"({"remoteConfig": {"file": ")" + path + R"("}})";
    }
    // Boots with `settings`, lets the remote tuning arrive, then starts the level scene at `storedLevel`.
    void OpenTuned(int level, const std::string& settings, int storedLevel, const std::map<std::string, int>& saved = {}) {
        OpenLevel(level, settings, storedLevel, 1, saved);
        SettleTuning();
        Reopen(level);
    }

    static void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
        EXPECT_NEAR(actual.width, expected.width, 0.5f);
        EXPECT_NEAR(actual.height, expected.height, 0.5f);
    }

    // Whether the power-up's button is usable, checked on all it shows: its picture, whether it takes
    // taps, its badge.
    bool Usable(bool sort) {
        const std::string name = sort ? "SortButton" : "ShuffleButton";
        const engine::Sprite* s = SpriteOf(name);
        const std::string picture = s ? s->name : std::string();
        const bool normal = picture == (sort ? "powerup_sort" : "powerup_shuffle");
        const bool locked = picture == (sort ? "powerup_sort_locked" : "powerup_shuffle_locked");
        EXPECT_TRUE(normal || locked) << name << " shows " << picture;
        EXPECT_EQ(ButtonOf(name)->enabled(), normal) << name;
        EXPECT_EQ(Shown(name + "Badge"), normal) << name;
        return normal;
    }
};

}  // namespace windows_test
