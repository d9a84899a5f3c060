#pragma once
// The restart window.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class Restart : public engine::Component {
public:
    static inline engine::Ref<Restart> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendOpen();
    void SendClose();
    void SendYes();

    void Awake() override;
    static void Describe(engine::TypeBuilder<Restart>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
