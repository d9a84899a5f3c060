#pragma once
// The settings window.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class Pause : public engine::Component {
public:
    static inline engine::Ref<Pause> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendClose();
    void SendOpen();
    void SendSounds();
    void SendBackSound();
    void SendVibration();
    void SendSkip();

    void Awake() override;
    static void Describe(engine::TypeBuilder<Pause>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
