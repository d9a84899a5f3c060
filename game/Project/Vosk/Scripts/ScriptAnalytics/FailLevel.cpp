#include "game/Project/Vosk/Scripts/ScriptAnalytics/FailLevel.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void FailLevel::Describe(engine::TypeBuilder<FailLevel>& t) {
    t.Construct(&FailLevel::Construct)
        .Method("SendClose", &FailLevel::SendClose)
        .Method("SendReward", &FailLevel::SendReward)
        .Method("SendMoney", &FailLevel::SendMoney);
}

void FailLevel::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void FailLevel::Awake() { Instance = engine::RefTo(this); }

void FailLevel::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FailLevel), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void FailLevel::SendReward() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FailLevel), ToString(EventParametersButtons::ButtonName), "Reward");
}

void FailLevel::SendMoney() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::FailLevel), ToString(EventParametersButtons::ButtonName), "Money");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FailLevel, FailLevel);
