/*
 * Fans each analytics call out to the Firebase, Amplitude, ByteBrew and Facebook adapters. The log
 * methods wrap their call in a lambda and hand it to ForEach, which runs it on the adapters one
 * after another. The service holds only the references to them, so events are neither stored nor
 * repeated here.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/AnalyticsService.h"

#include "engine/core/Guard.h"

namespace Project::Pelm::Scripts::Analytics::Services {

AnalyticsService::AnalyticsService(engine::Ref<Attribution::IByteBrewService> byteBrewService,
                                   engine::Ref<IFirebaseService> firebaseService,
                                   engine::Ref<IAmplitudeService> amplitudeService,
                                   engine::Ref<IFacebookService> facebookService)
    : _amplitudeService(std::move(amplitudeService)),
      _byteBrewService(std::move(byteBrewService)),
      _firebaseService(std::move(firebaseService)),
      _facebookService(std::move(facebookService)) {}

// Defined in this source file, so only code here can instantiate it.
template <class F>
void AnalyticsService::ForEach(F&& call) {
    // The array sets the sending order, which differs from the order of the constructor's
    // parameters.
    IAnalyticsService* adapters[] = {_firebaseService.get(), _amplitudeService.get(), _byteBrewService.get(),
                                     _facebookService.get()};
    // An unbound adapter is skipped. Guard wraps each call on its own and not the whole loop, so
    // adapters are guarded one at a time.
    for (IAnalyticsService* adapter : adapters)
        if (adapter) engine::Guard("analytics adapter", [&] { call(*adapter); });
}

void AnalyticsService::LogSingleEvent(const std::string& eventName) {
    ForEach([&](IAnalyticsService& a) { a.LogSingleEvent(eventName); });
}

void AnalyticsService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                            const std::string& parameterValue) {
    // The pointers refer to the caller's strings and are good only during this call.
    LogParametrisedEvent(eventName, &parameterName, &parameterValue);
}

void AnalyticsService::LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                            const std::string* parameterValue) {
    // Null pointers are passed on as they are, leaving each adapter to choose its own replacement,
    // as AmplitudeService does through ParameterOrDefaults.
    ForEach([&](IAnalyticsService& a) { a.LogParametrisedEvent(eventName, parameterName, parameterValue); });
}

void AnalyticsService::LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) {
    ForEach([&](IAnalyticsService& a) { a.LogMultipleParametrisedEvent(eventName, eventProps); });
}

}  // namespace Project::Pelm::Scripts::Analytics::Services
