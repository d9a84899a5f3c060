/*
 * Turns an event value of any held type into the text written to the journal.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/AnalyticsJournal.h"

#include <charconv>

namespace Project::Pelm::Scripts::Analytics::Services {

// Locale-independent, shortest text that reads back to the same value.
std::string EventValueText(const EventValue& value) {
    struct Visitor {
        // An absent value becomes empty text here, while TextOrUnknown gives "UnknownValue".
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // The shortest form of a double takes at most 24 characters, so 64 is ample. 0.1 gives
            // "0.1" and 1.0 gives "1", the same text as the integer 1.
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Project::Pelm::Scripts::Analytics::Services
