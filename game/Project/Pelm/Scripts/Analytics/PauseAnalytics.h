#pragma once
// The pause window's buttons and audio toggles.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class PauseAnalytics : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendSkip();
    void SendContinue();
    void SendBack();
    void SendTurnOff(const std::string& buttonName);
    void SendTurnOn(const std::string& buttonName);

    static void Describe(engine::TypeBuilder<PauseAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
