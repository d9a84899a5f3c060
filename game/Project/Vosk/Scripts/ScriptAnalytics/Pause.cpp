#include "game/Project/Vosk/Scripts/ScriptAnalytics/Pause.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void Pause::Describe(engine::TypeBuilder<Pause>& t) {
    t.Construct(&Pause::Construct)
        .Method("SendClose", &Pause::SendClose)
        .Method("SendOpen", &Pause::SendOpen)
        .Method("SendSounds", &Pause::SendSounds)
        .Method("SendBackSound", &Pause::SendBackSound)
        .Method("SendVibration", &Pause::SendVibration)
        .Method("SendSkip", &Pause::SendSkip);
}

void Pause::Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void Pause::Awake() { Instance = engine::RefTo(this); }

void Pause::SendClose() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Close));
}

void Pause::SendOpen() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), ToString(EventParametersButtons::Click));
}

void Pause::SendSounds() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), "On/off sounds");
}

void Pause::SendBackSound() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), "On/off background sound");
}

void Pause::SendVibration() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), "On/off vibration");
}

void Pause::SendSkip() {
    if (auto analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(EventButtons::Pause), ToString(EventParametersButtons::ButtonName), "Skip level");
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Pause, Pause);
