#pragma once
// Values that analytics services take as event parameters, and their text form.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk {

// std::monostate is an absent (null) value.
using SdkValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
// Named values in the order they were added.
using SdkProperties = std::vector<std::pair<std::string, SdkValue>>;
using TextProperties = std::vector<std::pair<std::string, std::string>>;

// The text form: "True"/"False", decimal integers, the shortest round-trip form of a double with '.'
// whatever the locale, strings unchanged, "" for an absent value.
std::string ValueText(const SdkValue& value);
std::string NumberText(double value);
// "{a: 1, b: x}"
std::string PropertiesText(const SdkProperties& properties);

}  // namespace engine::sdk
