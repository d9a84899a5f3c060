#pragma once
// Random identifiers in the standard 36-character form: lower-case hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens, version 4 (random), from the engine's generator.

#include <string>

namespace engine {

std::string NewGuid();

}  // namespace engine
