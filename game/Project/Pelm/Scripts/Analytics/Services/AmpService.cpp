/*
 * Starts Amplitude in Awake through the start-up shared with AmplitudeService, then passes events
 * straight to the SDK. Awake must have run before an event is logged, as the SDK pointer is null
 * until then.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/AmpService.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/AmplitudeService.h"

void AmpService::Awake() {
    // The latest component to wake replaces any earlier one here.
    instance = engine::RefTo(this);
    world().DontDestroyOnLoad(gameObject());
    // ApiKey is passed by reference and overwritten with the setting's value.
    _amplitude = &Project::Pelm::Scripts::Analytics::Services::AmplitudeService::StartAmplitude(world(), ApiKey);
}

void AmpService::LogSingleEvent(const std::string& eventName) { _amplitude->LogEvent(eventName); }

void AmpService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue) {
    _amplitude->LogEvent(eventName, {{parameterName, parameterValue}});
}

void AmpService::LogMultipleParametrisedEvent(const std::string& eventName,
                                              const Project::Pelm::Scripts::Analytics::EventProps& eventProps) {
    _amplitude->LogEvent(eventName, eventProps);
}

ENGINE_REGISTER_COMPONENT(AmpService);
