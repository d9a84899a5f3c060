/*
 * Maps each event enumerator to the text that is sent, so changing a string here changes the event
 * name that analytics receives.
 */
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"

namespace Project::Pelm::Scripts::Analytics {

const char* ToString(EventButtons value) {
    // No default case, so a compiler that checks enum switches can point out an enumerator left
    // out.
    switch (value) {
        case EventButtons::Pause: return "Pause";
        case EventButtons::Skills: return "Skills";
        case EventButtons::Settings: return "Settings";
        case EventButtons::NextLevelButton: return "NextLevelButton";
        case EventButtons::TryAgain: return "TryAgain";
        case EventButtons::MainScreenTopPanel: return "MainScreenTopPanel";
        case EventButtons::SettingsButtons: return "SettingsButtons";
        case EventButtons::SettingsAudio: return "SettingsAudio";
        case EventButtons::PauseActivityAudio: return "PauseActivityAudio";
        case EventButtons::PauseActivityButtons: return "PauseActivityButtons";
        case EventButtons::MenuButtons: return "MenuButtons";
        case EventButtons::VideoAd: return "VideoAd";
    }
    // Reached only by a number cast to the enum without an enumerator, such as 13.
    return "";
}

}  // namespace Project::Pelm::Scripts::Analytics
