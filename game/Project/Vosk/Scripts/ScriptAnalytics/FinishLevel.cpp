#include "game/Project/Vosk/Scripts/ScriptAnalytics/FinishLevel.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void FinishLevel::Describe(engine::TypeBuilder<FinishLevel>& t) {
    t.Construct(&FinishLevel::Construct)
        .Method("SendClaim", &FinishLevel::SendClaim)
        .Method("SendX2", &FinishLevel::SendX2);
}

void FinishLevel::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void FinishLevel::Awake() { Instance = engine::RefTo(this); }

void FinishLevel::SendClaim() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FinishLevel), ToString(EventParametersButtons::ButtonName), "Claim");
}

void FinishLevel::SendX2() {
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent("X2");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FinishLevel, FinishLevel);
