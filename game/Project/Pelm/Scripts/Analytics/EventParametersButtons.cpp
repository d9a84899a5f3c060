/*
 * Maps each parameter enumerator to the text that is sent, either as a parameter's name, as with
 * ButtonName, or as its value, as with PauseButton.
 */
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

const char* ToString(EventParametersButtons value) {
    // A new enumerator needs its own case here, or its text comes out empty.
    switch (value) {
        case EventParametersButtons::ButtonName: return "ButtonName";
        case EventParametersButtons::Skip: return "Skip";
        case EventParametersButtons::Continue: return "Continue";
        case EventParametersButtons::Shuffle: return "Shuffle";
        case EventParametersButtons::NewHole: return "NewHole";
        case EventParametersButtons::AutoMatch: return "AutoMatch";
        case EventParametersButtons::PauseButton: return "PauseButton";
        case EventParametersButtons::RestartButton: return "RestartButton";
        case EventParametersButtons::OK: return "OK";
        case EventParametersButtons::Exit: return "Exit";
        case EventParametersButtons::Close: return "Close";
        case EventParametersButtons::ScreenName: return "ScreenName";
    }
    // Reached only by a number cast to the enum without an enumerator, such as 6.
    return "";
}

}  // namespace Project::Pelm::Scripts::Analytics
