#pragma once
// Which settings the game knows: every dotted name the code spells out, gathered from the sources at
// build time (tools/cmake/KnownSettingNames.cmake). A setting it does not know is most likely a typing
// mistake, which would otherwise leave the service it meant quietly at its default.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Settings.h"

namespace app {

// `name` is a known setting, lies under one (a setting of structured value, or a family such as
// "ironSource.revenue."), or is a section of one.
bool IsKnownSetting(std::string_view name);
// The settings given that the game does not know, in name order.
std::vector<std::string> UnknownSettings(const engine::Settings& settings);

}  // namespace app
