#pragma once
// An analytics adapter that only writes its calls to the journal: what the adapters do until their
// services are wired in.

#include "game/Project/Pelm/Scripts/Analytics/Services/AnalyticsJournal.h"

namespace Project::Pelm::Scripts::Analytics::Services {

template <class Interface>
class JournalingAdapter : public Interface {
public:
    explicit JournalingAdapter(const char* service) : service_(service) {}
    void LogSingleEvent(const std::string& eventName) override { JournalEvent(service_, eventName); }
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override {
        JournalEvent(service_, eventName, {{parameterName, parameterValue}});
    }
    void LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) override {
        JournalEvent(service_, eventName, eventProps);
    }

private:
    const char* service_;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
