#pragma once
// Parameters of a multi-parameter analytics event: names to values of any simple type, in the order
// they were added.

#include "engine/sdk/SdkValue.h"

namespace Project::Pelm::Scripts::Analytics {

// std::monostate is an absent (null) value.
using EventValue = engine::sdk::SdkValue;
using EventProps = engine::sdk::SdkProperties;

}  // namespace Project::Pelm::Scripts::Analytics
