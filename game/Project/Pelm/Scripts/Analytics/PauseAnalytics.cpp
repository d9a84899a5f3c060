#include "game/Project/Pelm/Scripts/Analytics/PauseAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void PauseAnalytics::Describe(engine::TypeBuilder<PauseAnalytics>& t) {
    t.Construct(&PauseAnalytics::Construct)
        .Method("SendSkip", &PauseAnalytics::SendSkip)
        .Method("SendContinue", &PauseAnalytics::SendContinue)
        .Method("SendBack", &PauseAnalytics::SendBack);
}

void PauseAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void PauseAnalytics::SendSkip() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Skip));
}

void PauseAnalytics::SendContinue() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Continue));
}

void PauseAnalytics::SendBack() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::PauseActivityButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::RestartButton));
}

void PauseAnalytics::SendTurnOff(const std::string& buttonName) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::PauseActivityAudio), ToString(EventParametersButtons::ButtonName), buttonName);
}

void PauseAnalytics::SendTurnOn(const std::string& buttonName) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::PauseActivityAudio), ToString(EventParametersButtons::ButtonName), buttonName);
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::PauseAnalytics, PauseAnalytics);
