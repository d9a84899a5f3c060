#pragma once
// The power-up (skill) buttons.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics {

class SkillsAnalytics : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendAutoMatch();
    void SendNewHole();
    void SendShuffle();

    static void Describe(engine::TypeBuilder<SkillsAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Pelm::Scripts::Analytics
