/*
 * Gives the reporters derived from it one way to the analytics service. The container supplies the
 * service through Construct; SendButton narrows to SendParameter, which makes the service call.
 */
#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void AnalyticsReporter::Describe(engine::TypeBuilder<AnalyticsReporter>& t) {
    t.Construct(&AnalyticsReporter::Construct);
}

void AnalyticsReporter::Construct(engine::Ref<Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void AnalyticsReporter::SendButton(const std::string& eventName, const std::string& button) const {
    // The parameter name is fixed to "ButtonName", so reports differ only in event name and button
    // text.
    SendParameter(eventName, ToString(EventParametersButtons::ButtonName), button);
}

void AnalyticsReporter::SendParameter(const std::string& eventName, const std::string& parameter,
                                      const std::string& value) const {
    // Without a bound service the event is dropped silently; nothing is queued for later.
    if (auto* analytics = _analyticsService.get()) analytics->LogParametrisedEvent(eventName, parameter, value);
}

void AnalyticsReporter::SendSingle(const std::string& eventName) const {
    if (auto* analytics = _analyticsService.get()) analytics->LogSingleEvent(eventName);
}

}  // namespace Project::Pelm::Scripts::Analytics
