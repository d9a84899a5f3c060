/*
 * Checks setting names against a list compiled in from an include file, so that a caller can
 * report the ones that match nothing.
 */
#include "app/KnownSettings.h"

namespace app {
namespace {

constexpr std::string_view kKnownNames[] = {
#include "KnownSettingNames.inc"
};

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

bool IsKnownSetting(std::string_view name) {
    for (std::string_view known : kKnownNames) {
        // An entry ending in a dot is a family: "ironSource.revenue." accepts whatever begins with
        // it.
        if (known.back() == '.') {
            if (StartsWith(name, known)) return true;
            continue;
        }
        if (name == known) return true;
        // Equal names have returned above, so name is longer than known here and the index stays
        // inside it.
        if (StartsWith(name, known) && name[known.size()] == '.') return true;  // inside its value
        if (StartsWith(known, name) && known[name.size()] == '.') return true;  // an empty section of it
    }
    return false;
}

std::vector<std::string> UnknownSettings(const engine::Settings& settings) {
    std::vector<std::string> unknown;
    for (std::string& name : settings.Names())
        if (!IsKnownSetting(name)) unknown.push_back(std::move(name));
    return unknown;
}

}  // namespace app
