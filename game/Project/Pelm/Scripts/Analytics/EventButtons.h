#pragma once
// The framework's event names; the value's name is what is sent, the numbers never leave the game.

namespace Project::Pelm::Scripts::Analytics {

enum class EventButtons : int {
    Pause = 2,
    Skills = 3,
    Settings = 4,
    NextLevelButton = 5,
    TryAgain = 6,
    MainScreenTopPanel = 7,
    SettingsButtons = 8,
    SettingsAudio = 9,
    PauseActivityAudio = 10,
    PauseActivityButtons = 11,
    MenuButtons = 12,
    VideoAd = 15,
};

// The value's name: the text that is sent.
const char* ToString(EventButtons value);

}  // namespace Project::Pelm::Scripts::Analytics
