#include "game/Project/Vosk/Scripts/ScriptAnalytics/Restart.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void Restart::Describe(engine::TypeBuilder<Restart>& t) {
    t.Construct(&Restart::Construct)
        .Method("SendOpen", &Restart::SendOpen)
        .Method("SendClose", &Restart::SendClose)
        .Method("SendYes", &Restart::SendYes);
}

void Restart::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void Restart::Awake() { Instance = engine::RefTo(this); }

void Restart::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Restart), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void Restart::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Restart), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void Restart::SendYes() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Restart), ToString(EventParametersButtons::ButtonName), "Yes");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Restart, Restart);
