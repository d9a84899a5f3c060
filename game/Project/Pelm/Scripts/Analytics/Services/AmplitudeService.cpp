/*
 * Starts the Amplitude SDK from the settings and forwards events to it once started. Initialize
 * stores the SDK instance, and that pointer is the readiness flag: each log method asks Ready
 * before using it. StartAmplitude is static so that another component can run the same start-up
 * without an adapter.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/AmplitudeService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Analytics::Services {

// Writes the key it read back into apiKey, replacing what the caller had there.
engine::sdk::AmplitudeSdk& AmplitudeService::StartAmplitude(engine::World& world, std::string& apiKey) {
    const engine::Settings& settings = world.settings();
    apiKey = settings.GetString(ApiKeySetting).value_or("");
    // The warning names the setting and not its value. Start-up then goes on, so Ready passes
    // afterwards even without a key.
    if (apiKey.empty())
        engine::Log::Warning(std::string("the Amplitude API key is not set (setting \"") + ApiKeySetting + "\")");
    auto& amplitude = engine::sdk::AmplitudeSdk::Instance(world);
    amplitude.SetLogging(true);
    // An absent or empty address leaves the SDK's own server choice alone. Like logging and
    // session tracking, it is set before Init so that the SDK starts with it in place.
    if (auto url = settings.GetString(ServerUrlSetting); url && !url->empty()) amplitude.SetServerUrl(*url);
    amplitude.TrackSessionEvents(true);
    amplitude.Init(apiKey);
    return amplitude;
}

void AmplitudeService::Initialize() { _amplitude = &StartAmplitude(world(), ApiKey); }

bool AmplitudeService::Ready(const std::string& eventName) const {
    if (_amplitude) return true;
    engine::Log::Warning("Amplitude is not started yet: the event \"" + eventName + "\" is not sent to it");
    return false;
}

void AmplitudeService::LogSingleEvent(const std::string& eventName) {
    if (Ready(eventName)) _amplitude->LogEvent(eventName);
}

void AmplitudeService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                            const std::string& parameterValue) {
    // Takes the addresses of both texts so that the two forms share one path.
    LogParametrisedEvent(eventName, &parameterName, &parameterValue);
}

void AmplitudeService::LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                            const std::string* parameterValue) {
    if (!Ready(eventName)) return;
    // Either pointer may be null here; ParameterOrDefaults settles the key and value that are
    // sent.
    auto [key, value] = ParameterOrDefaults(eventName, parameterName, parameterValue);
    _amplitude->LogEvent(eventName, {{key, value}});
}

void AmplitudeService::LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) {
    if (Ready(eventName)) _amplitude->LogEvent(eventName, eventProps);
}

}  // namespace Project::Pelm::Scripts::Analytics::Services

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::AmplitudeService, AmplitudeService);
