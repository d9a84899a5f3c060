#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void LevelEvents::Describe(engine::TypeBuilder<LevelEvents>& t) { t.Construct(&LevelEvents::Construct); }

void LevelEvents::Construct(engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void LevelEvents::Awake() { Instance = engine::RefTo(this); }

void LevelEvents::Send(const std::string& value) {
    if (auto analytics = _analyticsService.get()) analytics->LogParametrisedEvent("Level", "ButtonName", value);
}

void LevelEvents::SendOpen(int levelNum) { Send(std::to_string(levelNum) + "Open"); }
void LevelEvents::SendCompleted(int levelNum) { Send(std::to_string(levelNum) + "Complete"); }
void LevelEvents::SendRetry() { Send("Retry"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::LevelEvents, LevelEvents);
