/*
 * Starts the Facebook SDK and logs app events once it is ready. Initialize either activates the
 * app at once or starts the SDK and continues in InitCallback. The event methods first go through
 * PassesGuard, so an event that comes too early is dropped with an error in the log, not queued.
 */
#include "game/Project/Pelm/Scripts/Attribution/FacebookService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

void FacebookService::Awake() { _sdk = &engine::sdk::FacebookSdk::Of(world()); }

// Also false before Awake, when there is no SDK pointer yet.
bool FacebookService::IsFacebookInitialized() const { return _sdk && _sdk->IsInitialized(); }

void FacebookService::Initialize() {
    if (IsFacebookInitialized()) {
        _sdk->ActivateApp();
        return;
    }
    auto self = engine::RefTo(this);
    // The Ref lets the callback do nothing if the component is gone by then.
    _sdk->Init([self] {
        if (auto service = self.get()) service->InitCallback();
    });
}

void FacebookService::InitCallback() {
    // The callback running does not prove success, so the state is asked again.
    if (!IsFacebookInitialized()) {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    _sdk->ActivateApp();
    // Sent only on this path; an SDK that was already initialised is just activated.
    LogSingleEvent("App opened");
}

bool FacebookService::PassesGuard() const {
    if (IsFacebookInitialized()) return true;
    engine::Log::Error("Facebook SDK is not initialized. Unable to log event.");
    return false;
}

void FacebookService::LogSingleEvent(const std::string& eventName) {
    if (!PassesGuard()) return;
    _sdk->LogAppEvent(eventName, std::nullopt, nullptr);
    engine::Log::Info("Logged single event: " + eventName);
}

void FacebookService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                           const std::string& parameterValue) {
    LogParametrisedEvent(eventName, &parameterName, &parameterValue);
}

void FacebookService::LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                           const std::string* parameterValue) {
    if (!PassesGuard()) return;
    // Empty texts count as missing here: the name "level" with the value "" sends the event
    // without parameters. Firebase and ByteBrew replace only null.
    if (parameterName && parameterValue && !parameterName->empty() && !parameterValue->empty()) {
        Project::Pelm::Scripts::Analytics::EventProps parameters{{*parameterName, *parameterValue}};
        _sdk->LogAppEvent(eventName, std::nullopt, &parameters);
    } else {
        _sdk->LogAppEvent(eventName, std::nullopt, nullptr);
    }
}

void FacebookService::LogMultipleParametrisedEvent(const std::string& eventName,
                                                   const Project::Pelm::Scripts::Analytics::EventProps& eventProps) {
    if (!PassesGuard()) return;
    // The properties go out as given, without the check for empty texts made for a single
    // parameter.
    _sdk->LogAppEvent(eventName, std::nullopt, &eventProps);
    engine::Log::Info("Logged event: " + eventName + " with parameters: " + engine::sdk::PropertiesText(eventProps));
}

ENGINE_REGISTER_COMPONENT(FacebookService);
