/*
 * Turns event parameter values into text that does not depend on the locale. PropertiesText joins
 * named values in their stored order through ValueText, which picks a form by the type held and
 * leaves doubles to NumberText.
 */
#include "engine/sdk/SdkValue.h"

#include <charconv>
#include <cmath>

namespace engine::sdk {

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Plain decimals for everyday magnitudes (0.0004, not 4e-04), exponents only beyond them; always
    // the shortest text that reads back to the same value, with '.' whatever the locale.
    double magnitude = std::fabs(value);
    // The lower bound is included and the upper is not: 0.00001 stays plain, while 1e15 becomes
    // "1e+15". Zero is named separately because it lies below the lower bound.
    auto format = magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e15) ? std::chars_format::fixed
                                                                              : std::chars_format::scientific;
    // Fixed form is limited to magnitudes below 1e15, so the shortest text always fits and the
    // error code needs no check.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, value, format);
    return std::string(buf, r.ptr);
}

std::string ValueText(const SdkValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return NumberText(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

// Names and strings are neither quoted nor escaped, so the text is for reading, not parsing back.
// An empty list gives "{}", and an absent value leaves nothing after its colon.
std::string PropertiesText(const SdkProperties& properties) {
    std::string out = "{";
    for (size_t i = 0; i < properties.size(); ++i) {
        if (i) out += ", ";
        out += properties[i].first + ": " + ValueText(properties[i].second);
    }
    return out + "}";
}

}  // namespace engine::sdk
