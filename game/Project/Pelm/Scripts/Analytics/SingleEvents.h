#pragma once
// Buttons that send a bare event.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class SingleEvents : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendSettings();
    void SendPause();
    void SendNextButton();
    void SendTryAgain();

    static void Describe(engine::TypeBuilder<SingleEvents>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
