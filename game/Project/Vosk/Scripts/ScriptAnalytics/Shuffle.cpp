#include "game/Project/Vosk/Scripts/ScriptAnalytics/Shuffle.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void Shuffle::Describe(engine::TypeBuilder<Shuffle>& t) {
    t.Construct(&Shuffle::Construct)
        .Method("SendOpen", &Shuffle::SendOpen)
        .Method("SendClose", &Shuffle::SendClose)
        .Method("SendReward", &Shuffle::SendReward)
        .Method("SendMoney", &Shuffle::SendMoney);
}

void Shuffle::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void Shuffle::Awake() { Instance = engine::RefTo(this); }

void Shuffle::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Shuffle), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void Shuffle::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Shuffle), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void Shuffle::SendReward() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Shuffle), ToString(EventParametersButtons::ButtonName), "Reward");
}

void Shuffle::SendMoney() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Shuffle), ToString(EventParametersButtons::ButtonName), "Money");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Shuffle, Shuffle);
