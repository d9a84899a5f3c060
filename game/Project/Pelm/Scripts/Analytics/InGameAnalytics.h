#pragma once
// The level's top panel buttons.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class InGameAnalytics : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendPause();
    void SendRestart();

    static void Describe(engine::TypeBuilder<InGameAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
