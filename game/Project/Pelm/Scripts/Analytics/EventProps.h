#pragma once
// Parameters of a multi-parameter analytics event: names to values of any simple type, in the order
// they were added.

#include <string>
#include <variant>

#include "engine/sdk/SdkValue.h"

namespace Project::Pelm::Scripts::Analytics {

// std::monostate is an absent (null) value.
using EventValue = engine::sdk::SdkValue;
using EventProps = engine::sdk::SdkProperties;

// What the adapters that send text send for an absent value.
inline const std::string kUnknownValue = "UnknownValue";

inline std::string TextOrUnknown(const EventValue& value) {
    return std::holds_alternative<std::monostate>(value) ? kUnknownValue : engine::sdk::ValueText(value);
}

}  // namespace Project::Pelm::Scripts::Analytics
