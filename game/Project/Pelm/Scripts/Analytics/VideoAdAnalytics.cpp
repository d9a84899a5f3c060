#include "game/Project/Pelm/Scripts/Analytics/VideoAdAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void VideoAdAnalytics::Describe(engine::TypeBuilder<VideoAdAnalytics>& t) {
    t.Construct(&VideoAdAnalytics::Construct);
}

void VideoAdAnalytics::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void VideoAdAnalytics::SendEventVideoAdClicked(const std::string& screen) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::VideoAd), ToString(EventParametersButtons::ScreenName), screen);
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::VideoAdAnalytics, VideoAdAnalytics);
