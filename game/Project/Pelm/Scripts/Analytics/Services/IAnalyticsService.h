#pragma once

#include <string>
#include <utility>

#include "game/Project/Pelm/Scripts/Analytics/EventProps.h"

namespace Project::Pelm::Scripts::Analytics::Services {

// The one door for analytics events; calls never wait and never report failure to their caller.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogSingleEvent(const std::string& eventName) = 0;
    virtual void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue) = 0;
    // The same where the parameter's name or value may be absent (null): the services treat an absent
    // text and an empty one differently. Services that make no difference take the empty text.
    virtual void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                      const std::string* parameterValue) {
        static const std::string empty;
        LogParametrisedEvent(eventName, parameterName ? *parameterName : empty, parameterValue ? *parameterValue : empty);
    }
    virtual void LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) = 0;

protected:
    // For services that fill an absent parameter in: the name falls back to the event's name, the
    // value to the name.
    static std::pair<const std::string&, const std::string&> ParameterOrDefaults(const std::string& eventName,
                                                                                const std::string* parameterName,
                                                                                const std::string* parameterValue) {
        const std::string& key = parameterName ? *parameterName : eventName;
        return {key, parameterValue ? *parameterValue : key};
    }
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
