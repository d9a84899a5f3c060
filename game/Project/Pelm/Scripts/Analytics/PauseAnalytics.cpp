/*
 * Reports the pause window under two event names: "PauseActivityButtons" for its buttons and
 * "PauseActivityAudio" for its audio toggles. Each report carries one "ButtonName" value, sent by
 * the base class.
 */
#include "game/Project/Pelm/Scripts/Analytics/PauseAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void PauseAnalytics::Describe(engine::TypeBuilder<PauseAnalytics>& t) {
    // The methods without arguments are listed by name; the two audio methods, which take a button
    // name, are not.
    t.Base<AnalyticsReporter>()
        .Method("SendSkip", &PauseAnalytics::SendSkip)
        .Method("SendContinue", &PauseAnalytics::SendContinue)
        .Method("SendBack", &PauseAnalytics::SendBack);
}

void PauseAnalytics::SendSkip() {
    SendButton(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::Skip));
}

void PauseAnalytics::SendContinue() {
    SendButton(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::Continue));
}

void PauseAnalytics::SendBack() {
    // Sends "RestartButton", the value the level's top panel also uses for restart; the event name
    // tells the two apart.
    SendButton(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::RestartButton));
}

// The caller's text goes out unchanged as the "ButtonName" value.
void PauseAnalytics::SendTurnOff(const std::string& buttonName) {
    SendButton(ToString(EventButtons::PauseActivityAudio), buttonName);
}

void PauseAnalytics::SendTurnOn(const std::string& buttonName) {
    SendButton(ToString(EventButtons::PauseActivityAudio), buttonName);
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::PauseAnalytics, PauseAnalytics);
