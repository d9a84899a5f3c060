#pragma once
// The game's event names; the value's name is what is sent, the numbers never leave the game.

namespace Project::Vosk::Scripts {

enum class EventButtons : int {
    SettingsButtons = 6,
    FreeCoins = 14,
    FreeSlot = 15,
    Pause = 19,
    FinishLevel = 20,
    Level = 21,
    FailLevel = 22,
    Shuffle = 23,
    Sort = 24,
    Restart = 26,
};

// The value's name: the text that is sent.
const char* ToString(EventButtons value);

}  // namespace Project::Vosk::Scripts
