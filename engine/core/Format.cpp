/*
 * Rounds and prints numbers with plain arithmetic and std::to_chars, neither of which consults the
 * locale.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

int RoundToEven(double value) {
    if (std::isnan(value)) return 0;
    // Clamped first, since casting a double outside the int range is undefined.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    // Floor keeps the remainder non-negative below zero too: -2.5 gives -3 and 0.5, and as -3 is
    // odd the result is -2.
    const double down = std::floor(value);
    const double rest = value - down;
    double rounded = down;
    if (rest > 0.5) rounded = down + 1.0;
    else if (rest == 0.5) rounded = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    return static_cast<int>(rounded);
}

std::string FormatFixed(double value, int decimals) {
    // Large enough for any double in fixed notation (308 digits) and the decimals asked for.
    char buf[400];
    // A sign, 309 digits, the point and 60 decimals make 371 characters, which fit the buffer.
    const int precision = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return std::string();
    return std::string(buf, result.ptr);
}

}  // namespace engine
