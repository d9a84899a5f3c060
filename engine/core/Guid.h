#pragma once
// Globally unique identifiers for names that must never repeat (files the player keeps).

#include <string>

namespace engine {

// A new random (version 4) GUID in its 36-character form: 32 lower-case hexadecimal digits in groups of
// 8, 4, 4, 4 and 12 joined by hyphens. Drawn from the system's entropy, never from an installed seed, so
// that two runs with the same --seed still make different names.
std::string NewGuid();

}  // namespace engine
