#pragma once
// A rewarded-advert gate's completed views.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class VideoAdAnalytics : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendEventVideoAdClicked(const std::string& screen);

    static void Describe(engine::TypeBuilder<VideoAdAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
