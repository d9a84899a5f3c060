#pragma once
// The framework's parameter names and values; the value's name is what is sent.

namespace Project::Pelm::Scripts::Analytics {

enum class EventParametersButtons : int {
    ButtonName = 3,
    Skip = 4,
    Continue = 5,
    Shuffle = 7,
    NewHole = 8,
    AutoMatch = 9,
    PauseButton = 11,
    RestartButton = 12,
    OK = 13,
    Exit = 14,
    Close = 15,
    ScreenName = 16,
};

// The value's name: the text that is sent.
const char* ToString(EventParametersButtons value);

}  // namespace Project::Pelm::Scripts::Analytics
