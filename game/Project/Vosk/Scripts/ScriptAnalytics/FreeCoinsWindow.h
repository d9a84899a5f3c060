#pragma once
// The free-coins window.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class FreeCoinsWindow : public engine::Component {
public:
    static inline engine::Ref<FreeCoinsWindow> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendOpen();
    void SendClose();
    void SendBuy();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FreeCoinsWindow>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
