#pragma once
// Numbers as the game shows them: the same text whatever the process locale is.

#include <string>

namespace engine {

// The nearest integer, a half going to the even one (59.5 gives 60, 58.5 gives 58). Values past the int
// range give its ends; NaN gives 0.
int RoundToEven(double value);

// `value` with exactly `decimals` digits after a '.', correctly rounded: FormatFixed(37.333, 2) is
// "37.33", FormatFixed(0, 2) is "0.00". Negative `decimals` count as 0.
std::string FormatFixed(double value, int decimals);

}  // namespace engine
