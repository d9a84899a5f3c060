#pragma once
// Numbers from the command line and the input script: the whole text must be the number.

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace app {

// Finite values only.
inline bool ParseDouble(const std::string& text, double& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

template <class I>
bool ParseInteger(const std::string& text, I& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace app
