#pragma once
// The power-up panel while it offers Sort.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class Sort : public engine::Component {
public:
    static inline engine::Ref<Sort> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendOpen();
    void SendClose();
    void SendReward();
    void SendMoney();

    void Awake() override;
    static void Describe(engine::TypeBuilder<Sort>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
