#pragma once
// The extra-slot offer in its default form.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class FreeSlotWindow : public engine::Component {
public:
    static inline engine::Ref<FreeSlotWindow> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendOpen();
    void SendClose();
    void SendReward();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FreeSlotWindow>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
