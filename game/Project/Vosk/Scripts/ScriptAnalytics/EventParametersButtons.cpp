/*
 * Maps parameter values to the text that is sent; a number outside the enum gives an empty string.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

const char* ToString(EventParametersButtons value) {
    switch (value) {
        case EventParametersButtons::ButtonName: return "ButtonName";
        case EventParametersButtons::Close: return "Close";
        case EventParametersButtons::Click: return "Click";
    }
    return "";
}

}  // namespace Project::Vosk::Scripts
