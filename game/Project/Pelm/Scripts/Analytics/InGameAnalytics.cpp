/*
 * Reports the pause and restart buttons of the level's top panel. Both share one event name and
 * differ in the "ButtonName" value that the base class attaches.
 */
#include "game/Project/Pelm/Scripts/Analytics/InGameAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void InGameAnalytics::Describe(engine::TypeBuilder<InGameAnalytics>& t) {
    // The quoted method names are plain text, so renaming a method does not update them.
    t.Base<AnalyticsReporter>()
        .Method("SendPause", &InGameAnalytics::SendPause)
        .Method("SendRestart", &InGameAnalytics::SendRestart);
}

void InGameAnalytics::SendPause() {
    // Sends the event "MainScreenTopPanel" with "ButtonName" = "PauseButton".
    SendButton(ToString(EventButtons::MainScreenTopPanel), ToString(EventParametersButtons::PauseButton));
}

void InGameAnalytics::SendRestart() {
    SendButton(ToString(EventButtons::MainScreenTopPanel), ToString(EventParametersButtons::RestartButton));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::InGameAnalytics, InGameAnalytics);
