#pragma once
// A level was opened, completed or retried.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class LevelEvents : public engine::Component {
public:
    static inline engine::Ref<LevelEvents> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendOpen(int levelNum);
    void SendCompleted(int levelNum);
    void SendRetry();

    void Awake() override;
    static void Describe(engine::TypeBuilder<LevelEvents>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
