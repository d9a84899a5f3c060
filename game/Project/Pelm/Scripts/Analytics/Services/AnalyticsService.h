/*
 * Gives callers a single IAnalyticsService to send events through, however many services stand
 * behind it. The constructor takes the adapters as injected references, and the Log methods are
 * the only way in after that. There is no method here that starts the adapters, so their
 * initialisation is up to other code.
 */
#pragma once
// Passes every event, with the same arguments, to the four analytics adapters: Firebase, Amplitude,
// ByteBrew and Facebook, in this order. One adapter's failure never stops the others nor reaches the
// caller.

#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAmplitudeService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IFirebaseService.h"
#include "game/Project/Pelm/Scripts/Attribution/IByteBrewService.h"
#include "game/Project/Pelm/Scripts/Attribution/IFacebookService.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class AnalyticsService : public IAnalyticsService {
public:
    using Dependencies = engine::Deps<Attribution::IByteBrewService, IFirebaseService, IAmplitudeService, IFacebookService>;
    // The parameters stand in the same order as the types in Dependencies, which is not the order
    // of sending; change both lists together.
    AnalyticsService(engine::Ref<Attribution::IByteBrewService> byteBrewService, engine::Ref<IFirebaseService> firebaseService,
                     engine::Ref<IAmplitudeService> amplitudeService, engine::Ref<IFacebookService> facebookService);

    void LogSingleEvent(const std::string& eventName) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override;
    // Overridden because the base version replaces null with empty text, and an adapter that fills
    // in defaults for null could no longer tell the two apart.
    void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                              const std::string* parameterValue) override;
    void LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) override;

private:
    template <class F>
    void ForEach(F&& call);

    engine::Ref<IAmplitudeService> _amplitudeService;
    engine::Ref<Attribution::IByteBrewService> _byteBrewService;
    engine::Ref<IFirebaseService> _firebaseService;
    engine::Ref<IFacebookService> _facebookService;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
