#include "game/Project/Pelm/Scripts/Analytics/InGameAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void InGameAnalytics::Describe(engine::TypeBuilder<InGameAnalytics>& t) {
    t.Construct(&InGameAnalytics::Construct)
        .Method("SendPause", &InGameAnalytics::SendPause)
        .Method("SendRestart", &InGameAnalytics::SendRestart);
}

void InGameAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void InGameAnalytics::SendPause() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::MainScreenTopPanel), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::PauseButton));
}

void InGameAnalytics::SendRestart() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::MainScreenTopPanel), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::RestartButton));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::InGameAnalytics, InGameAnalytics);
