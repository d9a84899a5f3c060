#pragma once
// The extra-slot offer in its near-defeat form.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class FailLevel : public engine::Component {
public:
    static inline engine::Ref<FailLevel> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendClose();
    void SendReward();
    void SendMoney();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FailLevel>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
