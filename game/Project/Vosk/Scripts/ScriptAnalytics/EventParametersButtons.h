#pragma once
// The game's parameter names and values; the value's name is what is sent.

namespace Project::Vosk::Scripts {

enum class EventParametersButtons : int {
    ButtonName = 3,
    Close = 16,
    Click = 19,
};

// The value's name: the text that is sent.
const char* ToString(EventParametersButtons value);

}  // namespace Project::Vosk::Scripts
