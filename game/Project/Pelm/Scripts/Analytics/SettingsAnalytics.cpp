/*
 * Reports the buttons of the settings window through the inherited SendButton, which takes the
 * event's text first and the button's text second. The audio toggles get the button's text from
 * their caller, while OK and Exit use fixed ones.
 */
#include "game/Project/Pelm/Scripts/Analytics/SettingsAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

// Only the two methods without arguments are registered by name; those that take a button name
// have to be called from C++.
void SettingsAnalytics::Describe(engine::TypeBuilder<SettingsAnalytics>& t) {
    t.Base<AnalyticsReporter>()
        .Method("SendOK", &SettingsAnalytics::SendOK)
        .Method("SendExit", &SettingsAnalytics::SendExit);
}

void SettingsAnalytics::SendTurnOff(const std::string& buttonName) {
    SendButton(ToString(EventButtons::SettingsAudio), buttonName);
}

void SettingsAnalytics::SendTurnOn(const std::string& buttonName) {
    SendButton(ToString(EventButtons::SettingsAudio), buttonName);
}

void SettingsAnalytics::SendOK() {
    SendButton(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::OK));
}

void SettingsAnalytics::SendExit() {
    SendButton(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::Exit));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SettingsAnalytics, SettingsAnalytics);
