#pragma once
// Parameters of a multi-parameter analytics event: names to values of any simple type, in the order
// they were added.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Project::Pelm::Scripts::Analytics {

// std::monostate is an absent (null) value.
using EventValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using EventProps = std::vector<std::pair<std::string, EventValue>>;

}  // namespace Project::Pelm::Scripts::Analytics
