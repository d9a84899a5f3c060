#include "game/Project/Pelm/Scripts/Analytics/MenuAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void MenuAnalytics::Describe(engine::TypeBuilder<MenuAnalytics>& t) {
    t.Construct(&MenuAnalytics::Construct)
        .Method("SendSettingsButton", &MenuAnalytics::SendSettingsButton)
        .Method("SendShop", &MenuAnalytics::SendShop)
        .Method("SendPlay", &MenuAnalytics::SendPlay);
}

void MenuAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void MenuAnalytics::SendSettingsButton() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::MenuButtons), ToString(EventParametersButtons::ButtonName), ToString(EventButtons::Settings));
}

void MenuAnalytics::SendShop() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::MenuButtons), ToString(EventParametersButtons::ButtonName), "Shop");
}

void MenuAnalytics::SendPlay() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::MenuButtons), ToString(EventParametersButtons::ButtonName), "Play");
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::MenuAnalytics, MenuAnalytics);
