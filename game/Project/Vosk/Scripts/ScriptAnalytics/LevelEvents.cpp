#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void LevelEvents::Describe(engine::TypeBuilder<LevelEvents>& t) {
    t.Construct(&LevelEvents::Construct)
        .Method("SendRetry", &LevelEvents::SendRetry);
}

void LevelEvents::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void LevelEvents::Awake() { Instance = engine::RefTo(this); }

void LevelEvents::SendOpen(int levelNum) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Level), ToString(EventParametersButtons::ButtonName), std::to_string(levelNum) + "Open");
}

void LevelEvents::SendCompleted(int levelNum) {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Level), ToString(EventParametersButtons::ButtonName), std::to_string(levelNum) + "Complete");
}

void LevelEvents::SendRetry() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Level), ToString(EventParametersButtons::ButtonName), "Retry");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::LevelEvents, LevelEvents);
