/*
 * Maps event values to the text that analytics receives, so changing a string here changes the
 * event name that is sent.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"

namespace Project::Vosk::Scripts {

const char* ToString(EventButtons value) {
    // There is no default case, which lets a compiler warn when a new value has no text. A number
    // outside the enum ends at the return below.
    switch (value) {
        case EventButtons::SettingsButtons: return "SettingsButtons";
        case EventButtons::FreeCoins: return "FreeCoins";
        case EventButtons::FreeSlot: return "FreeSlot";
        case EventButtons::Pause: return "Pause";
        case EventButtons::FinishLevel: return "FinishLevel";
        case EventButtons::Level: return "Level";
        case EventButtons::FailLevel: return "FailLevel";
        case EventButtons::Shuffle: return "Shuffle";
        case EventButtons::Sort: return "Sort";
        case EventButtons::Restart: return "Restart";
    }
    return "";
}

}  // namespace Project::Vosk::Scripts
