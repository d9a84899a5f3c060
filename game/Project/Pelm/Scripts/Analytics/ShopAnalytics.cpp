#include "game/Project/Pelm/Scripts/Analytics/ShopAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void ShopAnalytics::Describe(engine::TypeBuilder<ShopAnalytics>& t) {
    t.Construct(&ShopAnalytics::Construct)
        .Method("SendClose", &ShopAnalytics::SendClose);
}

void ShopAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void ShopAnalytics::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::ShopAnalytics, ShopAnalytics);
