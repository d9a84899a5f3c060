#pragma once
// The menu buttons.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class MenuAnalytics : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendSettingsButton();
    void SendShop();
    void SendPlay();

    static void Describe(engine::TypeBuilder<MenuAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
