#pragma once
// The win panel.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class FinishLevel : public engine::Component {
public:
    static inline engine::Ref<FinishLevel> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendClaim();
    void SendX2();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FinishLevel>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
