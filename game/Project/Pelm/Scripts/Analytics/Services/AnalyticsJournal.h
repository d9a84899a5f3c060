/*
 * Turns one service's event into a journal entry, with each parameter value converted to text by
 * EventValueText.
 */
#pragma once
// Writes an analytics call of one service into the run's journal.

#include <string>

#include "engine/core/Journal.h"
#include "game/Project/Pelm/Scripts/Analytics/EventProps.h"

namespace Project::Pelm::Scripts::Analytics::Services {

std::string EventValueText(const EventValue& value);

inline void JournalEvent(const char* service, const std::string& eventName, const EventProps& props = {}) {
    std::vector<std::pair<std::string, std::string>> params;
    // Parameters keep the order they were added in; an event without any is written with an empty
    // list.
    for (const auto& [k, v] : props) params.emplace_back(k, EventValueText(v));
    engine::JournalEntry("analytics").Set("service", service).Set("event", eventName).Set("params", std::move(params)).Write();
}

}  // namespace Project::Pelm::Scripts::Analytics::Services
