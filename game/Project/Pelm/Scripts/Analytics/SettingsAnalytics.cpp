#include "game/Project/Pelm/Scripts/Analytics/SettingsAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void SettingsAnalytics::Describe(engine::TypeBuilder<SettingsAnalytics>& t) {
    t.Construct(&SettingsAnalytics::Construct)
        .Method("SendOK", &SettingsAnalytics::SendOK)
        .Method("SendExit", &SettingsAnalytics::SendExit);
}

void SettingsAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void SettingsAnalytics::SendTurnOff(const std::string& buttonName) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::SettingsAudio), ToString(EventParametersButtons::ButtonName), buttonName);
}

void SettingsAnalytics::SendTurnOn(const std::string& buttonName) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::SettingsAudio), ToString(EventParametersButtons::ButtonName), buttonName);
}

void SettingsAnalytics::SendOK() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::OK));
}

void SettingsAnalytics::SendExit() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Exit));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::SettingsAnalytics, SettingsAnalytics);
