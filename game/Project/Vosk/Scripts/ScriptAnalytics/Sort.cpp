#include "game/Project/Vosk/Scripts/ScriptAnalytics/Sort.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void Sort::Describe(engine::TypeBuilder<Sort>& t) {
    t.Construct(&Sort::Construct)
        .Method("SendOpen", &Sort::SendOpen)
        .Method("SendClose", &Sort::SendClose)
        .Method("SendReward", &Sort::SendReward)
        .Method("SendMoney", &Sort::SendMoney);
}

void Sort::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void Sort::Awake() { Instance = engine::RefTo(this); }

void Sort::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Sort), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void Sort::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Sort), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void Sort::SendReward() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Sort), ToString(EventParametersButtons::ButtonName), "Reward");
}

void Sort::SendMoney() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Sort), ToString(EventParametersButtons::ButtonName), "Money");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Sort, Sort);
